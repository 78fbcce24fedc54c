#pragma once
// What the two record edit bases share: the rights query, the read-only
// mode's saved states and the save scheme.
#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace db {
class TDataSet;
class TQuery;
}
namespace vcl {
class TCustomForm;
class TMenuItem;
class TSpeedButton;
}  // namespace vcl

// The commit hook of an edit screen: false after a save, true after a delete;
// it defaults to a procedure that does nothing.
using TOnCommitProc = void (*)(bool Exclusao);

struct TSavedObject {
    rtl::TComponent* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    rtl::TNotifyEvent OnShow;
    rtl::TNotifyEvent OnEnter;
    rtl::TNotifyEvent OnExit;
    vcl::TKeyEvent OnKeyDown;
};
// Entry 0 parks the form's show handler, the rest one control each; it
// starts with room for 512 controls and grows past that.
using TSavedObjects = std::vector<TSavedObject>;

namespace foundation_detail {

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// The user's rights from the database; a failure propagates.
Direitos LeDireitos();
// A change asked on an empty browse would insert (the dataset's Edit on no
// row inserts): without the insert right that would add a row through the
// change button, so the edit screen is not opened.
bool AlteracaoInsereSemDireito(const Direitos& d, const db::TDataSet* MainTable);

// Read-only mode: parks the show handler, disables the speed buttons and
// menu items (but the exit ones) and makes the data grids read-only.
void SalvaEstados(vcl::TCustomForm& form, TSavedObjects& saved, int& count,
                  const rtl::TComponent* sair, const rtl::TComponent* sair1);
// Greys again what the read-only mode greyed, after a handler of the
// screen gave it back; the saved originals stay as they are.
void ReacinzentaEstados(vcl::TCustomForm& form, const rtl::TComponent* sair, const rtl::TComponent* sair1);
// Puts every saved state back and empties the list.
void RestauraEstados(vcl::TCustomForm& form, TSavedObjects& saved, int& count);

// Post (or delete), apply, commit hook and commit in one transaction; on a
// failure: roll back, run `desfaz` and re-raise. After success the cache
// is committed. Rows that the post's handlers applied and committed on the
// way are pending again after the rollback.
void GravaTransacao(db::TQuery* table, TOnCommitProc onCommit, bool exclusao,
                    const std::function<void()>& desfaz);

// The save (or delete) of GravaTransacao inside a transaction the caller
// holds: applied there and left for the caller to commit or roll back. On a
// failure `desfaz` runs and the failure is raised again; after success the
// cache is committed.
void GravaNaTransacaoAberta(db::TQuery* table, TOnCommitProc onCommit, bool exclusao,
                            const std::function<void()>& desfaz);

// The delete of the edit bases: the current record of `table` deleted in
// the save scheme, `table` standing as the screen's table (`mainTable`)
// while it runs (the commit hook and `cancela` work on it). A screen that
// deletes a row of one of its detail grids keeps its own table afterwards,
// also after a failure: its buttons and close question stay on its record.
void ExcluiTransacao(db::TQuery*& mainTable, db::TQuery* table, TOnCommitProc onCommit,
                     const std::function<void()>& cancela);

// The exit logic of the focused editor before a save, run exactly once.
// `soDBEdit`: only when the focused control is a TDBEdit.
void ExecutaOnExit(vcl::TCustomForm& form, bool soDBEdit);

// The close question of an edit screen; false keeps the form open.
bool PerguntaFechar(db::TQuery* table, const std::string& pergunta,
                    const std::function<void()>& grava, const std::function<void()>& cancela);

}  // namespace foundation_detail
