#pragma once
// The dataset model: databases, datasets and fields, queries, update
// objects, stored procedures, data sources and memory tables.
#include "db/Common.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
