#pragma once
// What the invoiced-notes screen and its dialogs share: a statement run with
// its parameters, work done inside one transaction, the freeing of the
// boxes a note's items took and the cancelling of a note's open titles.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDatabase;
}  // namespace db

namespace notafaturada_detail {

// A field of the current row; 0 or empty for a closed or empty dataset
// and for a null.
double NumeroCampo(db::TDataSet* ds, const char* campo);
std::string TextoCampo(db::TDataSet* ds, const char* campo);

using Parametro = std::pair<const char*, rtl::Variant>;

// Runs the statement (one line per text) on "Data_Base".
void Executa(std::initializer_list<const char*> linhas, std::initializer_list<Parametro> parametros);

// Runs `trabalho` in a transaction of `banco` (started when none is active)
// and commits; any error rolls everything back and goes on.
void EmTransacao(db::TDatabase* banco, const std::function<void()>& trabalho);

// The boxes distributed to the note's items go back to the load:
// DISTRIBUIDO 0 and no item.
void LiberaCaixasNota(double SequencialNotaSaida);

// The note's receivable titles nothing was received on (not settled, no
// value received) become cancelled ('C'); the others stay as they are. The
// note's titles are those billed on it and those added on its screen, which
// only their link row (KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER) ties to it.
void CancelaTitulosEmAberto(double SequencialNotaSaida);

}  // namespace notafaturada_detail
