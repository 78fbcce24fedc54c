#include "inbound/taxrules/U_MsgRegraNaoLocalizada.h"

#include <utility>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_MsgRegraNaoLocalizada* F_MsgRegraNaoLocalizada = nullptr;

namespace U_MsgRegraNaoLocalizada {

std::string DescricaoNatureza(int Natureza) {
    switch (Natureza) {
        case 1: return "Distribuidor";
        case 2: return "Fabricante";
        case 3: return "Operador Logístico";
        case 4: return "Importador";
        default: return {};
    }
}

std::string DescricaoEnquadramento(int Enquadramento) {
    switch (Enquadramento) {
        case 1: return "Consumidor";
        case 2: return "Simples Nacional";
        default: return {};
    }
}

}  // namespace U_MsgRegraNaoLocalizada

namespace {

// Heights chosen so that each group the message shows adds its own height
// to the form by the form's rule (20 plus both panels, less the group).
constexpr int kAlturaTopo = 121;
constexpr int kAlturaRodape = 41;
constexpr int kAlturaGrupo = 91;
constexpr int kMoldura = 39;

int NumeroDoCampo(db::TDataSource* ds, const char* campo) {
    db::TDataSet* d = ds ? ds->DataSet() : nullptr;
    if (!d || !d->Active()) return 0;
    db::TField* f = d->FindField(campo);
    if (!f || f->IsNull()) return 0;
    return rtl::StrToIntDef(rtl::Trim(f->AsString()), 0);
}

}  // namespace

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_MsgRegraNaoLocalizada");
    SetCaption("ATENÇÃO");
    Width = 560;
    Height = kAlturaTopo + kAlturaRodape + kMoldura;
    Position = poScreenCenter;
    BorderStyle = bsSingle;
    BorderIcons = {biSystemMenu};
    ClearOnFree(F_MsgRegraNaoLocalizada);

    auto rotulo = [this](TWinControl* pai, const char* nome, const char* texto, int l, int t) {
        Make<TLabel>(this, pai, nome).Caption(texto).Pos(l, t);
    };
    auto texto = [this](TWinControl* pai, const char* nome, int l, int t, int w) -> TDBText* {
        return Make<TDBText>(this, pai, nome).Bounds(l, t, w, 17).FontStyle({fsBold});
    };
    auto caixa = [this](TWinControl* pai, const char* nome, int l, int t, int w) -> TEdit* {
        TEdit* e = Make<TEdit>(this, pai, nome).Bounds(l, t, w, 21).Color(clBtnFace).TabStop(false);
        e->ReadOnly = true;
        return e;
    };

    pnlTopo = Make<TPanel>(this, this, "pnlTopo").Align(alTop).Height(kAlturaTopo);
    pnlTopo->SetCaption("");
    lblMensagem = Make<TLabel>(this, pnlTopo, "lblMensagem")
                      .Caption("Não foram localizadas todas as Regras de Impostos necessárias para realizar a "
                               "entrada desse produto.")
                      .Bounds(8, 6, 540, 30)
                      .FontColor(clRed)
                      .FontStyle({fsBold});
    lblMensagem->WordWrap = true;
    lblMensagem->AutoSize = false;
    gbItem = Make<TGroupBox>(this, pnlTopo, "gbItem").Caption(" Ítem da Nota Entrada ").Bounds(8, 38, 540, 78);
    rotulo(gbItem, "lblProduto", "Produto", 10, 18);
    dbtCodigoMaterial = texto(gbItem, "dbtCodigoMaterial", 90, 18, 80);
    dbtNomeMaterial = texto(gbItem, "dbtNomeMaterial", 175, 18, 355);
    rotulo(gbItem, "lblCategoria", "Categoria", 10, 37);
    dbtCategoria = texto(gbItem, "dbtCategoria", 90, 37, 80);
    dbtNomeCategoria = texto(gbItem, "dbtNomeCategoria", 175, 37, 355);
    rotulo(gbItem, "lblDataEntrada", "Data Entrada", 10, 56);
    dbtDataEntrada = texto(gbItem, "dbtDataEntrada", 90, 56, 120);

    gbICMS = Make<TGroupBox>(this, this, "gbICMS").Caption(" Regra de ICMS não localizada ").Align(alTop)
                 .Height(kAlturaGrupo);
    rotulo(gbICMS, "lblUFOrigem", "UF Origem", 10, 20);
    dbtUFOrigem = texto(gbICMS, "dbtUFOrigem", 90, 20, 40);
    rotulo(gbICMS, "lblUFDestino", "UF Destino", 150, 20);
    dbtUFDestino = texto(gbICMS, "dbtUFDestino", 230, 20, 40);
    rotulo(gbICMS, "lblNaturezaICMS", "Natureza", 10, 44);
    edtNaturezaICMS = caixa(gbICMS, "edtNaturezaICMS", 90, 40, 160);
    rotulo(gbICMS, "lblEnquadramentoICMS", "Enquadramento", 270, 44);
    edtEnquadramentoICMS = caixa(gbICMS, "edtEnquadramentoICMS", 370, 40, 160);
    rotulo(gbICMS, "lblNCMICMS", "NCM", 10, 68);
    dbtNCMICMS = texto(gbICMS, "dbtNCMICMS", 90, 68, 120);

    gbIPI = Make<TGroupBox>(this, this, "gbIPI").Caption(" Regra de IPI não localizada ").Align(alTop)
                .Height(kAlturaGrupo);
    rotulo(gbIPI, "lblFornecedorIPI", "Fornecedor", 10, 20);
    dbtFornecedorIPI = texto(gbIPI, "dbtFornecedorIPI", 90, 20, 80);
    dbtRazaoSocialIPI = texto(gbIPI, "dbtRazaoSocialIPI", 175, 20, 355);
    rotulo(gbIPI, "lblNCMIPI", "NCM", 10, 44);
    dbtNCMIPI = texto(gbIPI, "dbtNCMIPI", 90, 44, 120);

    gbPISCOFINS = Make<TGroupBox>(this, this, "gbPISCOFINS").Caption(" Regra de PIS/COFINS não localizada ")
                      .Align(alTop)
                      .Height(kAlturaGrupo);
    rotulo(gbPISCOFINS, "lblFornecedorPISCOFINS", "Fornecedor", 10, 20);
    dbtFornecedorPISCOFINS = texto(gbPISCOFINS, "dbtFornecedorPISCOFINS", 90, 20, 80);
    dbtRazaoSocialPISCOFINS = texto(gbPISCOFINS, "dbtRazaoSocialPISCOFINS", 175, 20, 355);
    rotulo(gbPISCOFINS, "lblNCMPISCOFINS", "NCM", 10, 44);
    dbtNCMPISCOFINS = texto(gbPISCOFINS, "dbtNCMPISCOFINS", 90, 44, 120);
    rotulo(gbPISCOFINS, "lblEnquadramentoPISCOFINS", "Enquadramento", 10, 68);
    edtEnquadramentoPISCOFINS = caixa(gbPISCOFINS, "edtEnquadramentoPISCOFINS", 90, 64, 160);

    pnlRodape = Make<TPanel>(this, this, "pnlRodape").Align(alBottom).Height(kAlturaRodape);
    pnlRodape->SetCaption("");
    btnOK = Make<TButton>(this, pnlRodape, "btnOK").Caption("OK").Bounds(236, 8, 80, 25);
    btnOK->Default = true;
    SetActiveControl(btnOK);

    btnOK->OnClick = rtl::Bind(this, &TF_MsgRegraNaoLocalizada::btnOKClick);
    OnClose = rtl::Bind(this, &TF_MsgRegraNaoLocalizada::FormClose);
}

void TF_MsgRegraNaoLocalizada::DefineDados(db::TDataSource* Item, db::TDataSource* Nota) {
    nota_ = Nota;
    struct Ligacao {
        vcl::TDBText* Texto;
        db::TDataSource* Origem;
        const char* Campo;
    };
    for (const Ligacao& l : {Ligacao{dbtCodigoMaterial, Item, "CODIGO_MATERIAL"},
                             {dbtNomeMaterial, Item, "NOME_MATERIAL"},
                             {dbtCategoria, Nota, "SEQUENCIAL_CATEGORIA_ENTRADA"},
                             {dbtNomeCategoria, Nota, "NOME_CATEGORIA"},
                             {dbtDataEntrada, Nota, "DATA_ENTRADA"},
                             {dbtUFOrigem, Nota, "UF_CLIENTE_FORNECEDOR"},
                             {dbtUFDestino, Nota, "UF_EMPRESA"},
                             {dbtNCMICMS, Item, "CODIGO_NCM"},
                             {dbtFornecedorIPI, Nota, "CODIGO_FORNECEDOR"},
                             {dbtRazaoSocialIPI, Nota, "RAZAO_SOCIAL_FORNECEDOR"},
                             {dbtNCMIPI, Item, "CODIGO_NCM"},
                             {dbtFornecedorPISCOFINS, Nota, "CODIGO_FORNECEDOR"},
                             {dbtRazaoSocialPISCOFINS, Nota, "RAZAO_SOCIAL_FORNECEDOR"},
                             {dbtNCMPISCOFINS, Item, "CODIGO_NCM"}}) {
        l.Texto->SetDataField(l.Campo);
        l.Texto->SetDataSource(l.Origem);
    }
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS) {
    for (auto [grupo, falta] :
         {std::pair{gbICMS, FaltaICMS}, std::pair{gbIPI, FaltaIPI}, std::pair{gbPISCOFINS, FaltaPISCOFINS}}) {
        grupo->SetVisible(falta);
        if (falta) Height = Height - grupo->Height + 20 + pnlTopo->Height + pnlRodape->Height;
    }
    edtNaturezaICMS->SetText(U_MsgRegraNaoLocalizada::DescricaoNatureza(NumeroDoCampo(nota_, "NATUREZA_ESTABELECIMENTO")));
    const std::string enquadramento =
        U_MsgRegraNaoLocalizada::DescricaoEnquadramento(NumeroDoCampo(nota_, "ENQUADRAMENTO"));
    edtEnquadramentoICMS->SetText(enquadramento);
    edtEnquadramentoPISCOFINS->SetText(enquadramento);
    ShowModal();
}

void TF_MsgRegraNaoLocalizada::btnOKClick(rtl::TObject*) { Close(); }

void TF_MsgRegraNaoLocalizada::FormClose(rtl::TObject*, vcl::TCloseAction& Action) { Action = vcl::caFree; }
