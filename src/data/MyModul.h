#pragma once
// The data module: the one connection of the program and the scratch queries the shared
// routines and some windows load, run and read at once.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

class TDM {
public:
    TDM();
    Connection MyStock;
    Query QuCari;
    Query QuNomor;
    Query DaftarNO;
    Query QuBukaKunci;
    StoredProc sp_ceksaldoakhir;
    StoredProc sp_cekDeletePO;

    // Disconnects when connected, then opens `url`. A SQLite database gets its schema and seed rows
    // when empty and is upgraded when older; a PostgreSQL one must be made and upgraded by
    // kelvora-admin (Schema::ensure). Clears the reservations of sessions that are gone.
    // Throws DbError.
    void Connect(const DatabaseUrl &url);
    // "select * from dbkoneksi": columns koneksi0..koneksi4 of the first row into MyKoneksi[0..4].
    void LoadKoneksi();
};

extern TDM *DM;
