# Data files compiled into qvcore (included by src/CMakeLists.txt).
qv_embed_resource(qvcore StringTableData "${CMAKE_CURRENT_LIST_DIR}/string_table.txt")
