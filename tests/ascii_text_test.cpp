// Code page 437 text as ASCII for an ADIF 3 file.

#include "convert/ascii_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

TEST(AsciiText, AccentedLettersAsTheirBaseLetters) {
  struct Case {
    std::string cp437;
    std::string ascii;
  } cases[] = {
      {"citt\x85", "citta"},                             // à
      {"\x80\x87", "Cc"},                                // Ç ç
      {"\x81\x82\x83\x84\x86\x88\x89\x8a", "ueaaaeee"},  // ü é â ä å ê ë è
      {"\x8b\x8c\x8d\x8e\x8f\x90", "iiiAAE"},            // ï î ì Ä Å É
      {"\x91\x92", "aeAE"},                              // æ Æ
      {"\x93\x94\x95\x96\x97\x98\x99\x9a", "ooouuyOU"},  // ô ö ò û ù ÿ Ö Ü
      {"\xa0\xa1\xa2\xa3\xa4\xa5", "aiounN"},            // á í ó ú ñ Ñ
      {"Stra\xe1"
       "e",
       "Strasse"},                                     // ß
      {"Q1ABC /P 59, \\MI ~", "Q1ABC /P 59, \\MI ~"},  // ASCII as it stands
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AsciiText(c.cp437), c.ascii) << c.ascii;
}

TEST(AsciiText, EveryOtherByteAsAQuestionMark) {
  // Currency signs, ordinals, box drawing, Greek and mathematical signs, control bytes, DEL.
  for (int byte : {0x9b, 0x9c, 0x9d, 0x9e, 0x9f, 0xa6, 0xa7, 0xa8, 0xb0, 0xc4, 0xdb, 0xe0, 0xe2,
                   0xe3, 0xf8, 0xfd, 0xff, 0x00, 0x01, 0x09, 0x0a, 0x0d, 0x1a, 0x1f, 0x7f}) {
    EXPECT_EQ(AsciiText(std::string(1, static_cast<char>(byte))), "?") << byte;
  }
}

TEST(AsciiText, WhatComesOutIsPrintableAscii) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (char c : AsciiText(all)) EXPECT_TRUE(c >= 32 && c <= 126) << static_cast<int>(c);
}

}  // namespace
}  // namespace kc
