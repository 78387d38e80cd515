# cmake -DIN=FILE -DOUT=FILE.gz -P gzip_file.cmake: compresses one file (for the man page).
file(ARCHIVE_CREATE OUTPUT ${OUT} PATHS ${IN} FORMAT raw COMPRESSION GZip)
