#include "billing/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include <string>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;

using vcl::Make;

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_RomaneioValePedagio");
    SetCaption("Detalhes CT-e Vale Pedagio");
    Position = poScreenCenter;
    ClientWidth = 520;
    ClientHeight = 220;
    ClearOnFree(F_Faturamento_Detalhe_RomaneioValePedagio);
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    auto vista = [this](db::TQuery*& q, db::TDataSource*& s, const char* nome, const char* fonteNome, const char* visao) {
        q = billing_detail::ConsultaNomeada(this, nome, {});
        q->SQL().Add(std::string("SELECT /*PRG#4407*/ V.CODIGO, V.DESCRICAO, V.CODIGO || ' - ' || V.DESCRICAO DESCRITIVO"));
        q->SQL().Add(std::string("  FROM ") + visao + " V ORDER BY V.CODIGO");
        s = Make<db::TDataSource>(this, fonteNome);
        s->SetDataSet(q);
    };
    vista(Q_ViewTipo, DS_ViewTipo, "Q_ViewTipo", "DS_ViewTipo", "KORVA_FIS.V_TIPO_VALE_PEDAGIO");
    vista(Q_ViewCombinacaoVeicular, DS_ViewCombinacaoVeicular, "Q_ViewCombinacaoVeicular", "DS_ViewCombinacaoVeicular",
          "KORVA_FIS.V_COMBINACAO_VEICULAR");
    auto* detalhe = F_Faturamento_Detalhe_Romaneio;
    db::TDataSource* fonte = detalhe ? detalhe->DS_CteValePedagio : nullptr;
    auto edit = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* campo, int x, int y, int w) {
        Make<TLabel>(this, this, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, this, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
    };
    edit(edtFornecedorCNPJ, "edtFornecedorCNPJ", "CNPJ Fornecedor", "FORNECEDOR_CNPJ", 8, 40, 150);
    edit(edtNumComprovante, "edtNumComprovante", "Número Comprovante", "NUM_COMPROVANTE", 170, 40, 160);
    edit(edtResponsavelCNPJ, "edtResponsavelCNPJ", "CNPJ Responsável Pagamento", "RESPONSAVEL_CNPJ", 8, 86, 150);
    edit(edtValor, "edtValor", "Valor Vale Pedágio", "VALOR", 170, 86, 120);
    for (TDBEdit* e : {edtFornecedorCNPJ, edtNumComprovante, edtResponsavelCNPJ}) e->CharCase = ecUpperCase;
    auto combo = [&](TcxDBLookupComboBox*& c, const char* nome, const char* rotulo, const char* campo,
                     db::TDataSource* lista, int x, int y) {
        Make<TLabel>(this, this, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        c = Make<TcxDBLookupComboBox>(this, this, nome).Bounds(x, y + 16, 240, 21).TabStop(true);
        c->Properties.ListSource = lista;
        c->Properties.KeyFieldNames = "CODIGO";
        c->Properties.ListFieldNames = "DESCRITIVO";
        c->DataBinding.SetDataSource(fonte);
        c->DataBinding.SetDataField(campo);
    };
    combo(cmbTipo, "cmbTipo", "Tipo", "TIPO", DS_ViewTipo, 8, 132);
    combo(cmbCombinacaoVeicular, "cmbCombinacaoVeicular", "Combinação Veicular", "COMBINACAO_VEICULAR",
          DS_ViewCombinacaoVeicular, 260, 132);
    FirstTabField = edtFornecedorCNPJ;
    OnShow = rtl::Bind(this, &TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow);
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (auto* d = F_Faturamento_Detalhe_Romaneio)
        for (vcl::TDBEdit* e : {edtFornecedorCNPJ, edtResponsavelCNPJ}) e->EditMask = d->MASK_CNPJ;
    for (db::TQuery* q : {Q_ViewTipo, Q_ViewCombinacaoVeicular}) {
        q->Close();
        q->Open();
    }
}
