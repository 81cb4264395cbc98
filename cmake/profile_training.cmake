# The training run of the instrumented program: a generated log of 20,000 contacts converted
# with standard input and output redirected, in a session of its own so that it never touches
# the terminal of whoever builds. Called with -DBUILD (the instrumented tree), -DDATA (where the
# profile goes) and -DWORK (a scratch directory).

file(REMOVE_RECURSE ${DATA} ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${BUILD}/bench_generate_log 20000 ${WORK}/TRAIN.LOG
                RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "the training log could not be generated: ${generated}")
endif()

file(WRITE ${WORK}/answers.txt "train\n\n")
execute_process(COMMAND setsid --wait ${BUILD}/kestconv
                WORKING_DIRECTORY ${WORK}
                INPUT_FILE ${WORK}/answers.txt
                OUTPUT_FILE ${WORK}/transcript.txt
                RESULT_VARIABLE converted)
if(NOT converted EQUAL 0 OR NOT EXISTS ${WORK}/TRAIN.ADI)
  message(FATAL_ERROR "the training conversion failed: ${converted}; see ${WORK}")
endif()
