# Writes OUT: a C++ source holding the text of every SCHEMA/OBJECT.sql file
# under SCHEMA_DIR, in name order, as erpdb::SchemaFiles().
file(GLOB files RELATIVE ${SCHEMA_DIR} ${SCHEMA_DIR}/*/*.sql)
list(SORT files)
set(delim "erpdb_sql")
set(body "")
foreach(f ${files})
  file(READ ${SCHEMA_DIR}/${f} text)
  string(FIND "${text}" ")${delim}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${f} contains the raw-string delimiter )${delim}\"")
  endif()
  string(APPEND body "    {\"${f}\", R\"${delim}(${text})${delim}\"},\n")
endforeach()
set(content "// Generated from src/erpdb/schema by EmbedSchema.cmake; do not edit.
#include \"erpdb/ErpDb.h\"

namespace erpdb {

const std::vector<SchemaFile>& SchemaFiles() {
  static const std::vector<SchemaFile> files = {
${body}  };
  return files;
}

}  // namespace erpdb
")
# Rewrite only on change, so an unchanged schema rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${content}")
  file(WRITE ${OUT} "${content}")
endif()
