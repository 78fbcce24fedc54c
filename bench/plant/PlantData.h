#pragma once
// A plant's history on the ERP stand-in, for benchmarks: companies with their
// customers and products, loading lists with orders, items and boxes, and for
// the lists already billed their invoices, invoice items, NF-e records and
// titles. The same sizes and seed give the same rows.
#include <cstdint>
#include <string>

#include "oraemu/Engine.h"

namespace plant {

struct Sizes {
    int Companies = 1;
    int CustomersPerCompany = 200;
    int Lists = 1000;
    int OrdersPerList = 3;
    int ItemsPerOrder = 4;
    int ListsPerDay = 100;  // the history runs back from the last day, which is left to bill
    uint32_t Seed = 1;
};

// The day (TDateTime) of the newest lists, which the history leaves unbilled.
double LastDay(const Sizes& sizes);

// Writes the masters and the history into a database made by erpdb
// (schema and routines), in one transaction.
void Seed(oraemu::Engine& engine, const Sizes& sizes);

// A new loading list of the company on `day`, with `orders` approved orders
// of `items` shipped items of one box each, ready to bill; returns its key.
int64_t NewList(oraemu::Engine& engine, int company, double day, int orders, int items);

// The statement a screen builds line by line: the string literals of the
// list ({...}) that opens after `marker` in the source file, one a line.
std::string ScreenStatement(const std::string& file, const std::string& marker);

}  // namespace plant
