#pragma once
// Stock written before document lines recorded what they applied: fills the records from the
// documents as they stand, once, when such a database is upgraded.
class Connection;

void fillStockRecords(Connection &c);
