# The training run of the instrumented program: a generated log of 20,000 contacts converted
# with standard input and output redirected, in a session of its own so that it never touches
# the terminal of whoever builds. Called with -DBUILD (the instrumented tree), -DDATA (where the
# profile goes), -DWORK (a scratch directory) and -DSETSID. A training that fails leaves no
# profile: the build goes on without one and says so; the tests are what catch the program's
# faults.

file(REMOVE_RECURSE ${DATA} ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${BUILD}/bench_generate_log 20000 ${WORK}/TRAIN.LOG
                RESULT_VARIABLE generated)
file(WRITE ${WORK}/answers.txt "train\n\n")
if(generated EQUAL 0)
  execute_process(COMMAND ${SETSID} --wait ${BUILD}/kestconv
                  WORKING_DIRECTORY ${WORK}
                  INPUT_FILE ${WORK}/answers.txt
                  OUTPUT_FILE ${WORK}/transcript.txt
                  RESULT_VARIABLE converted)
endif()
if(NOT generated EQUAL 0 OR NOT converted EQUAL 0 OR NOT EXISTS ${WORK}/TRAIN.ADI)
  file(REMOVE_RECURSE ${DATA})
  message(WARNING "The training conversion failed (generator: ${generated}, program: "
                  "${converted}; see ${WORK}): the program is built without a profile.")
endif()
