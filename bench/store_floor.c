/* The floor of a command that shows no window: a small C program that opens the
 * machine store and reads the printer's row and its driver's row, as `ppdui caps
 * NAME papers` does first.
 *
 * usage: store_floor ROOT PRINTER-KEY   (the key is the folded printer name) */
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

static int ReadRow(sqlite3* db, const char* sql, const char* a, const char* b, char* out,
                   int size) {
    sqlite3_stmt* st = NULL;
    int found = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, NULL) != SQLITE_OK) return 0;
    sqlite3_bind_text(st, 1, a, -1, SQLITE_STATIC);
    if (b) sqlite3_bind_text(st, 2, b, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        snprintf(out, (size_t)size, "%s", text ? (const char*)text : "");
        found = 1;
    }
    sqlite3_finalize(st);
    return found;
}

int main(int argc, char** argv) {
    char path[4096], driver[512], dataFile[1024];
    sqlite3* db = NULL;
    if (argc != 3) return 2;
    snprintf(path, sizeof path, "%s/machine.db", argv[1]);
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 60000);
    if (!ReadRow(db,
                 "SELECT driver, name, port, processor, datatype, attributes, devmode FROM printers"
                 " WHERE key=?",
                 argv[2], NULL, driver, sizeof driver))
        return 1;
    for (char* c = driver; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = (char)(*c - 'a' + 'A');
    if (!ReadRow(db,
                 "SELECT data_file, name, driver_path, config_file, help_file, dependent_files"
                 " FROM drivers WHERE env=? AND key=?",
                 "Windows x64", driver, dataFile, sizeof dataFile))
        return 1;
    printf("%s\n", dataFile);
    sqlite3_close(db);
    return 0;
}
