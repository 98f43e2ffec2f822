/*
 * Picks the storage backend from the prefix of the store's address and opens it; PostgreSQL is
 * there only when LD_HAVE_PQXX was defined at build time.
 */
#include <stdexcept>

#include "board/board_store.h"
#include "board/sqlite_board_store.h"
#ifdef LD_HAVE_PQXX
#include "board/postgres_board_store.h"
#endif

namespace ld::board {

std::unique_ptr<BoardStore> OpenBoardStore(std::string_view where) {
  if (where.rfind("sqlite:", 0) == 0) {
    // "sqlite:" has 7 characters, so "sqlite:board.db" leaves "board.db".
    const std::string_view path = where.substr(7);
    if (path.empty()) throw std::invalid_argument("sqlite: needs a file, as in sqlite:board.db");
    return std::make_unique<SqliteBoardStore>(std::filesystem::path(path));
  }
  if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
#ifdef LD_HAVE_PQXX
    return std::make_unique<PostgresBoardStore>(std::string(where));
#else
    throw std::invalid_argument("this server was built without PostgreSQL (libpqxx-dev)");
#endif
  }
  throw std::invalid_argument("a store is sqlite:FILE or postgresql://...");
}

}  // namespace ld::board
