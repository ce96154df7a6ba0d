# Plays SCRIPT in the headless runner on the JVM test's 1280 x 800 frame, writing
# its host log and picture into WORK (the script's "@/").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCRIPT} text)
string(REPLACE "@/" "${WORK}/" text "${text}")
file(WRITE ${WORK}/play.script "${text}")
execute_process(COMMAND ${SALON} --headless --frame 1280x800 --seed 1 --script ${WORK}/play.script
                        --host-log ${WORK}/host.jsonl --log ${WORK}/debug.log
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless runner failed (status ${status})")
endif()
