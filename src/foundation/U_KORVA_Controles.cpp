// Switching groups of controls between editable and locked, tool-bar
// layout by tags and focusing a control behind its tab sheets.
#include <initializer_list>
#include <vector>

#include "db/Fields.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Controles.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"

namespace U_KORVA {

namespace {

using Nomes = std::initializer_list<const char*>;

// "is a" by class name, so descendants match; the names of editors this
// platform does not have (the DevExpress radio groups) match nothing until
// they exist.
bool EhUm(const vcl::TControl* c, Nomes nomes) {
    for (const char* n : nomes)
        if (c->InheritsFrom(n)) return true;
    return false;
}

bool EhExatamente(const vcl::TControl* c, Nomes nomes) {
    for (const char* n : nomes)
        if (c->ClassNameIs(n)) return true;
    return false;
}

// Controls HabilitaControles enables or disables.
constexpr Nomes kHabilitaveis = {"TButton",      "TSpeedButton",     "TCustomRadioGroup", "TCheckBox",
                                 "TDBCheckBox",  "TcxRadioGroup",    "TcxDBRadioGroup",   "TcxDateEdit",
                                 "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCurrencyEdit", "TcxGrid",
                                 "TcxDBCheckBox"};

void DefineSomenteLeitura(vcl::TControl* c, bool v) {
    if (auto* e = dynamic_cast<vcl::TCustomEdit*>(c)) e->ReadOnly = v;
    else if (auto* l = dynamic_cast<vcl::TDBLookupComboBox*>(c)) l->ReadOnly = v;
    else if (auto* cb = dynamic_cast<vcl::TDBComboBox*>(c)) cb->ReadOnly = v;
    else if (auto* d = dynamic_cast<vcl::TcxCustomDateEdit*>(c)) d->Properties.ReadOnly = v;
    else if (auto* k = dynamic_cast<vcl::TcxCustomCalcEdit*>(c)) k->Properties.ReadOnly = v;
    else if (auto* m = dynamic_cast<vcl::TcxCustomMemo*>(c)) m->Properties.ReadOnly = v;
}

// The class list shared by both enabling walks.
bool TravaPorLeitura(const vcl::TControl* c) { return EhUm(c, {"TEdit", "TDBEdit"}); }

bool TravaPorHabilitacao(const vcl::TControl* c, bool comSpinEdit) {
    return EhUm(c, {"TCustomEdit"}) || EhUm(c, kHabilitaveis) || (comSpinEdit && EhUm(c, {"TcxDBSpinEdit"}));
}

void AplicaHabilitacao(vcl::TControl* c, bool Habilita, bool comSpinEdit) {
    if (TravaPorLeitura(c)) {
        DefineSomenteLeitura(c, !Habilita);
    } else if (TravaPorHabilitacao(c, comSpinEdit)) {
        c->SetEnabled(Habilita);
    }
}

// Whether the walk of HabilitaControles would lock a control now open.
bool Destravado(vcl::TControl* c) {
    if (TravaPorLeitura(c)) {
        auto* e = dynamic_cast<vcl::TCustomEdit*>(c);
        return e && !e->ReadOnly;
    }
    return TravaPorHabilitacao(c, true) && c->Enabled();
}

void Percorre(vcl::TWinControl* Container, const std::function<void(vcl::TControl*)>& f) {
    foundation_detail::PercorreControles(Container, f, /*FilhosPrimeiro=*/true);
}

}  // namespace

void HabilitaControles(vcl::TWinControl* Container, bool Habilita) {
    Percorre(Container, [&](vcl::TControl* c) { AplicaHabilitacao(c, Habilita, true); });
}

std::vector<vcl::TControl*> TravaControles(vcl::TWinControl* Container) {
    std::vector<vcl::TControl*> travados;
    Percorre(Container, [&](vcl::TControl* c) {
        if (!Destravado(c)) return;
        travados.push_back(c);
        AplicaHabilitacao(c, false, true);
    });
    return travados;
}

void DestravaControles(const std::vector<vcl::TControl*>& Controles) {
    for (vcl::TControl* c : Controles) AplicaHabilitacao(c, true, true);
}

void HabilitaControlesMarcados(vcl::TWinControl* Container, bool Habilita, int Marca) {
    Percorre(Container, [&](vcl::TControl* c) {
        if (!Habilita) {
            if (c->Enabled()) c->Tag = Marca;
        } else if (c->Tag != Marca) {
            return;  // disabled before this walk: stays so
        }
        AplicaHabilitacao(c, Habilita, false);
    });
}

void HabilitaEdicaoControles(vcl::TWinControl* Container, int Modo) {
    if (!Container) return;
    for (int i = 0; i < Container->ControlCount(); ++i) {
        vcl::TControl* c = Container->Controls(i);
        auto* w = dynamic_cast<vcl::TWinControl*>(c);
        // An editor with its one inner box is a control; real containers are walked.
        if (w && w->ControlCount() >= 2) {
            HabilitaEdicaoControles(w, Modo);
            continue;
        }
        if (EhUm(c, {"TCustomEdit"})) {
            HabilitaEdicaoControle(c, Modo);
        } else if (EhUm(c, {"TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox", "TDBCheckBox",
                            "TcxRadioGroup"})) {
            c->SetEnabled(Modo == 1);
        } else if (EhUm(c, {"TcxDBRadioGroup"})) {
            DefineSomenteLeitura(c, Modo == 0);
        } else if (EhUm(c, {"TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit", "TDBComboBox"})) {
            HabilitaEdicaoControle(c, Modo);
        }
    }
}

void HabilitaEdicaoControle(vcl::TControl* Controle, int Habilita) {
    if (!Controle) return;
    if (!EhExatamente(Controle, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TcxDateEdit", "TcxDBDateEdit",
                                 "TDBLookupComboBox", "TDBDateEdit", "TcxDBCalcEdit", "TDBComboBox", "TcxDBMemo"}))
        return;
    bool cxMemo = Controle->ClassNameIs("TcxDBMemo");
    auto* w = dynamic_cast<vcl::TWinControl*>(Controle);
    if (Habilita != 0) {
        if (!cxMemo) Controle->SetEnabled(true);
        DefineSomenteLeitura(Controle, false);
        if (w && !cxMemo) w->TabStop = true;
        Controle->Color = vcl::clWhite;
    } else {
        DefineSomenteLeitura(Controle, true);
        // Locked memos stay reachable with Tab so their text can be read.
        if (w && !cxMemo) w->TabStop = EhExatamente(Controle, {"TMemo", "TDBMemo"});
        Controle->Color = vcl::clMenu;
    }
}

void HabilitaEdicao(vcl::TControl* Controle, bool Habilita) { HabilitaEdicaoControle(Controle, Habilita ? 1 : 0); }

void HabilitaDiferimento(std::string_view CodigoSituacao, vcl::TDBEdit* Edit, int Diferimento) {
    if (Diferimento == -1 && !CodigoSituacao.empty())
        Diferimento = int(RetornaCampo("KORVA_FIS.SITUACAO_TRIBUTARIA", "diferimento", "codigo_situacao_tributaria", "",
                                       std::string(CodigoSituacao))
                              .AsInteger());
    if (Diferimento == 1) {
        Edit->SetEnabled(true);
        Edit->Color = vcl::clWhite;
    } else {
        Edit->SetEnabled(false);
        if (db::TField* f = Edit->Field()) f->SetAsFloat(0);
        Edit->Color = vcl::clMenu;
    }
}

void OrdenaBotoesToolBar(vcl::TWinControl* ToolBar) {
    int posicao = 0;
    int n = ToolBar->ControlCount();
    for (int tag = 0; tag < n; ++tag) {
        for (int i = 0; i < n; ++i) {
            vcl::TControl* c = ToolBar->Controls(i);
            if (c->Tag != tag) continue;
            if (c->Visible()) {
                c->Left = posicao;
                posicao += c->Width;
            }
            break;
        }
    }
}

void FocaControle(vcl::TControl* Controle) {
    std::vector<vcl::TControl*> cadeia;
    for (vcl::TControl* c = Controle; c && !dynamic_cast<vcl::TCustomForm*>(c); c = c->Parent()) cadeia.push_back(c);
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        vcl::TControl* c = *it;
        if (auto* aba = dynamic_cast<vcl::TCustomTabSheet*>(c)) {
            if (vcl::TCustomPageControl* pc = aba->PageControl()) pc->SetActivePage(aba);
        }
        if (auto* w = dynamic_cast<vcl::TWinControl*>(c); w && w->CanFocus()) w->SetFocus();
    }
}

}  // namespace U_KORVA
