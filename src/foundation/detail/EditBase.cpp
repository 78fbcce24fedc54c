#include "foundation/detail/EditBase.h"

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace foundation_detail {

Direitos LeDireitos() {
    Consulta q;
    q.Linha(
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) "
        "NO_UPDATE, NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.Open();
    Direitos d;
    d.NO_Insert = q.FieldByName("NO_INSERT").AsFloat() == 1;
    d.NO_Update = q.FieldByName("NO_UPDATE").AsFloat() == 1;
    d.NO_Delete = q.FieldByName("NO_DELETE").AsFloat() == 1;
    return d;
}

bool AlteracaoInsereSemDireito(const Direitos& d, const db::TDataSet* MainTable) {
    return d.NO_Insert && MainTable && MainTable->Active() && MainTable->IsEmpty();
}

namespace {
TSavedObject& Slot(TSavedObjects& saved, int index) {
    if (int(saved.size()) <= index) saved.resize(size_t(index) + 1);
    return saved[size_t(index)];
}
}  // namespace

namespace {

// The read-only mode's walk: every speed button and menu item but the exit
// ones is disabled and every plain grid made read-only, `antes` seeing each
// one's state first.
void Acinzenta(vcl::TCustomForm& form, const rtl::TComponent* sair, const rtl::TComponent* sair1,
               const std::function<void(rtl::TComponent*, const std::string&, bool, bool)>& antes) {
    for (int i = 0; i < form.ComponentCount(); ++i) {
        rtl::TComponent* c = form.Components(i);
        const std::string cls = c->ClassName();
        if (cls == "TSpeedButton" && c != sair) {
            auto* b = static_cast<vcl::TSpeedButton*>(c);
            antes(c, cls, b->Enabled(), false);
            b->SetEnabled(false);
        } else if (cls == "TMenuItem" && c != sair1) {
            auto* m = static_cast<vcl::TMenuItem*>(c);
            antes(c, cls, m->Enabled(), false);
            m->SetEnabled(false);
        } else if (cls == "TDBGrid") {
            auto* g = static_cast<vcl::TDBGrid*>(c);
            antes(c, cls, false, g->ReadOnly);
            g->ReadOnly = true;
        }
    }
}

}  // namespace

void SalvaEstados(vcl::TCustomForm& form, TSavedObjects& saved, int& count,
                  const rtl::TComponent* sair, const rtl::TComponent* sair1) {
    // States still parked from an earlier read-only call are the originals:
    // saving the disabled ones over them would lose them for good.
    if (count > 0) RestauraEstados(form, saved, count);
    TSavedObject& show = Slot(saved, 0);
    show = TSavedObject{};
    show.OnShow = form.OnShow;
    form.OnShow = nullptr;
    count = 1;
    Acinzenta(form, sair, sair1, [&](rtl::TComponent* c, const std::string& cls, bool enabled, bool readOnly) {
        Slot(saved, count) = TSavedObject{c, cls, enabled, readOnly, {}, {}, {}, {}};
        ++count;
    });
}

void ReacinzentaEstados(vcl::TCustomForm& form, const rtl::TComponent* sair, const rtl::TComponent* sair1) {
    Acinzenta(form, sair, sair1, [](rtl::TComponent*, const std::string&, bool, bool) {});
}

void RestauraEstados(vcl::TCustomForm& form, TSavedObjects& saved, int& count) {
    for (int i = 0; i < count && i < int(saved.size()); ++i) {
        TSavedObject& s = saved[size_t(i)];
        if (i == 0) {
            form.OnShow = s.OnShow;
        } else if (s.SavedClass == "TSpeedButton") {
            static_cast<vcl::TSpeedButton*>(s.SavedObject)->SetEnabled(s.Enabled);
        } else if (s.SavedClass == "TMenuItem") {
            static_cast<vcl::TMenuItem*>(s.SavedObject)->SetEnabled(s.Enabled);
        } else if (s.SavedClass == "TDBGrid") {
            static_cast<vcl::TDBGrid*>(s.SavedObject)->ReadOnly = s.ReadOnly;
        }
        s = TSavedObject{};
    }
    count = 0;
}

namespace {

// The post (or delete), apply and commit hook of the save scheme, without
// its transaction.
void AplicaGravacao(db::TQuery* table, TOnCommitProc onCommit, bool exclusao) {
    if (exclusao) table->Delete();
    else if (table->State() == db::dsEdit || table->State() == db::dsInsert) table->Post();
    table->ApplyUpdates();
    if (onCommit) onCommit(exclusao);
}

}  // namespace

void GravaNaTransacaoAberta(db::TQuery* table, TOnCommitProc onCommit, bool exclusao,
                            const std::function<void()>& desfaz) {
    try {
        AplicaGravacao(table, onCommit, exclusao);
    } catch (...) {
        try {
            desfaz();
        } catch (...) {
            // The original failure is the one the user must see.
        }
        throw;
    }
    table->CommitUpdates();
}

void GravaTransacao(db::TQuery* table, TOnCommitProc onCommit, bool exclusao,
                    const std::function<void()>& desfaz) {
    db::TDatabase* banco = table->Database();
    if (!banco) throw rtl::Exception("Banco de dados não encontrado: " + table->DatabaseName());
    if (!banco->InTransaction()) banco->StartTransaction();
    // What the post's own handlers apply to the database and commit in the
    // caches goes back to the caches with a rollback, so that a retry stores
    // it again instead of taking it for stored.
    banco->KeepCommittedUpdates();
    struct Solta {
        db::TDatabase* banco;
        ~Solta() { banco->ReleaseCommittedUpdates(); }
    } solta{banco};
    try {
        AplicaGravacao(table, onCommit, exclusao);
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        try {
            desfaz();
        } catch (...) {
            // The original failure is the one the user must see.
        }
        throw;
    }
    table->CommitUpdates();
}

void ExcluiTransacao(db::TQuery*& mainTable, db::TQuery* table, TOnCommitProc onCommit,
                     const std::function<void()>& cancela) {
    struct Devolve {
        db::TQuery*& atual;
        db::TQuery* propria;
        ~Devolve() { atual = propria; }
    } devolve{mainTable, mainTable};
    mainTable = table;
    GravaTransacao(table, onCommit, true, cancela);
}

void ExecutaOnExit(vcl::TCustomForm& form, bool soDBEdit) {
    vcl::TWinControl* control = form.ActiveControl();
    if (!control) return;
    auto* edit = dynamic_cast<vcl::TDBEdit*>(control);
    if (soDBEdit && !edit) return;
    rtl::TNotifyEvent handler;
    if (edit) {
        handler = edit->OnExit;
        edit->OnExit = nullptr;
    }
    rtl::TAliveToken alive = control->Alive();
    struct Restore {
        vcl::TCustomForm& form;
        vcl::TWinControl* control;
        vcl::TDBEdit* edit;
        rtl::TNotifyEvent& handler;
        rtl::TAliveToken& alive;
        ~Restore() {
            if (!alive) return;
            if (edit) edit->OnExit = handler;
            if (control->CanFocus()) {
                try {
                    form.FocusControl(control);
                } catch (...) {
                }
            }
        }
    } restore{form, control, edit, handler, alive};
    form.SetActiveControl(nullptr);
    if (handler && alive) handler(control);
}

bool PerguntaFechar(db::TQuery* table, const std::string& pergunta,
                    const std::function<void()>& grava, const std::function<void()>& cancela) {
    if (!table || !table->Active() || !table->CachedUpdates()) return true;
    if (!table->UpdatesPending() && !U_KORVA::RegistroAlterado(table)) return true;
    int r = vcl::MessageDlg(pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel});
    if (r == vcl::mrYes) grava();
    else if (r == vcl::mrNo) cancela();
    else return false;
    return true;
}

}  // namespace foundation_detail
