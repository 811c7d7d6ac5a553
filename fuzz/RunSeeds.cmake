# cmake -DFUZZER=... -DSEEDS=... -DREGRESSIONS=... -DDICT=... -DWORK=... -DRUNS=N -P RunSeeds.cmake
# Copies the seeds into a scratch folder and runs the fuzzer on it for RUNS executions; any crash,
# leak, sanitizer report or time-out fails.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
set(args ${WORK}/corpus)
if(EXISTS ${REGRESSIONS})
  list(APPEND args ${REGRESSIONS})  # further corpus folders are only read
endif()
if(EXISTS ${DICT})
  list(APPEND args -dict=${DICT})
endif()
execute_process(
  COMMAND ${FUZZER} ${args} -runs=${RUNS} -max_len=4096 -seed=1 -timeout=25
          -rss_limit_mb=2048 -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}/artifacts")
endif()
