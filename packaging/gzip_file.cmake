# cmake -DGZIP=PROGRAM -DIN=FILE -DOUT=FILE.gz -P gzip_file.cmake: compresses one file as Debian
# wants man pages and changelogs: the best compression, and no name or time stamp in the
# header, so that the same file always gives the same bytes.
execute_process(COMMAND ${GZIP} -9 --no-name --stdout INPUT_FILE ${IN} OUTPUT_FILE ${OUT}
  COMMAND_ERROR_IS_FATAL ANY)
