#include "integrations/postalcode/U_CEP.h"

#include <exception>
#include <tuple>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/postalcode/WS_CEP.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using Sql = foundation_detail::Consulta;
using vcl::Make;

namespace {

// "01310100" as "01310-100".
std::string ComHifen(const std::string& cep) { return cep.size() > 5 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep; }

}  // namespace

TF_CEP::TF_CEP(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_CEP");
    SetCaption("Pesquisa CEP");
    Position = poScreenCenter;
    BorderStyle = bsDialog;
    ClientWidth = 640;
    ClientHeight = 420;

    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1").Get();
    Localizar1 = Make<TMenuItem>(this, PopupMenu1, "Localizar1").Caption("&Localizar").Get();
    OK1 = Make<TMenuItem>(this, PopupMenu1, "OK1").Caption("OK").Get();
    Cancela1 = Make<TMenuItem>(this, PopupMenu1, "Cancela1").Caption("Cancela").Get();
    PopupMenu = PopupMenu1;

    pnlPesquisa = Make<TPanel>(this, this, "pnlPesquisa").Align(alTop).Set(&TPanel::Height, 96).Get();
    pnlPesquisa->SetCaption("");
    auto campo = [&](const char* rotulo, const char* nomeRotulo, const char* nome, int x, int y, int largura,
                     TLabel*& l, TEdit*& e) {
        l = Make<TLabel>(this, pnlPesquisa, nomeRotulo).Caption(rotulo).Bounds(x, y, largura, 13).Get();
        e = Make<TEdit>(this, pnlPesquisa, nome).Bounds(x, y + 16, largura, 21).Get();
        e->CharCase = ecUpperCase;
    };
    campo("Município", "lblMunic", "edtMunic", 8, 4, 300, lblMunic, edtMunic);
    campo("UF", "lblUf", "edtUf", 316, 4, 40, lblUf, edtUf);
    campo("Endereço", "lblEnd", "edtEnd", 8, 46, 300, lblEnd, edtEnd);
    campo("Bairro", "lblBairro", "edtBairro", 316, 46, 200, lblBairro, edtBairro);
    lblLimite = Make<TLabel>(this, pnlPesquisa, "lblLimite").Caption("Limitar ao máximo").Bounds(524, 4, 100, 13).Get();
    spnLimite = Make<TcxSpinEdit>(this, pnlPesquisa, "spnLimite").Bounds(524, 20, 80, 21).Get();
    spnLimite->Properties.MinValue = 1;
    spnLimite->Properties.MaxValue = 1000;
    spnLimite->SetValue(30);

    pnlBotoes = Make<TPanel>(this, this, "pnlBotoes").Align(alBottom).Set(&TPanel::Height, 40).Get();
    pnlBotoes->SetCaption("");
    btnLocalizar = Make<TButton>(this, pnlBotoes, "btnLocalizar").Caption("&Localizar").Bounds(8, 8, 90, 25).Get();
    btnOK = Make<TButton>(this, pnlBotoes, "btnOK").Caption("&OK").Bounds(440, 8, 90, 25).Get();
    btnCancela = Make<TButton>(this, pnlBotoes, "btnCancela").Caption("&Cancela").Bounds(540, 8, 90, 25).Get();

    cdsResultados = Make<db::TClientDataSet>(this, "cdsResultados").Get();
    cdsResultados->FieldDefs().Add("Cep", db::ftString, 9);
    cdsResultados->FieldDefs().Add("Endereco", db::ftString, 100);
    cdsResultados->FieldDefs().Add("Bairro", db::ftString, 100);
    cdsResultados->FieldDefs().Add("Municipio", db::ftString, 100);
    cdsResultados->FieldDefs().Add("Uf", db::ftString, 2);
    cdsResultados->CreateDataSet();
    dsResultados = Make<db::TDataSource>(this, "dsResultados").Get();
    dsResultados->SetDataSet(cdsResultados);

    grpResultados = Make<TGroupBox>(this, this, "grpResultados").Caption("Resultados").Align(alClient).Get();
    grdResultados = Make<TDBGrid>(this, grpResultados, "grdResultados").Align(alClient).Get();
    grdResultados->SetDataSource(dsResultados);
    grdResultados->ReadOnly = true;
    for (auto [nome, titulo, largura] : {std::tuple{"Cep", "CEP", 70}, std::tuple{"Endereco", "Endereco", 220},
                                        std::tuple{"Bairro", "Bairro", 130}, std::tuple{"Municipio", "Municipio", 130},
                                        std::tuple{"Uf", "UF", 30}}) {
        TColumn* c = grdResultados->Columns.Add();
        c->FieldName = nome;
        c->Title.SetCaption(titulo);
        c->Width = largura;
    }

    btnLocalizar->OnClick = rtl::Bind(this, &TF_CEP::btnLocalizarClick);
    Localizar1->OnClick = rtl::Bind(this, &TF_CEP::btnLocalizarClick);
    btnOK->OnClick = rtl::Bind(this, &TF_CEP::btnOKClick);
    OK1->OnClick = rtl::Bind(this, &TF_CEP::btnOKClick);
    btnCancela->OnClick = rtl::Bind(this, &TF_CEP::btnCancelaClick);
    Cancela1->OnClick = rtl::Bind(this, &TF_CEP::btnCancelaClick);
    grdResultados->OnDblClick = rtl::Bind(this, &TF_CEP::grdResultadosDblClick);
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

std::string TF_CEP::Identificacao() {
    Sql q;
    q.Linha("SELECT 'SR:' || SYS_CONTEXT('USERENV', 'SERVER_HOST') || ' CL:' || SYS_CONTEXT('USERENV', 'HOST') ||")
        .Linha("       ' DB:' || SYS_CONTEXT('USERENV', 'DB_NAME') || ' U:' || SYS_CONTEXT('USERENV', 'OS_USER') ||")
        .Linha("       ' UC:' || SYS_CONTEXT('USERENV', 'SESSION_USER') INFO")
        .Linha("  FROM DUAL");
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

int TF_CEP::Consulta(const std::string& pCEP) {
    if (pCEP.size() != 9 || pCEP[5] != '-') return -1;
    try {
        Inicializa();
        const std::string digitos = pCEP.substr(0, 5) + pCEP.substr(6);
        auto servico = WS_CEP::GetISDMCep(false, "");
        const WS_CEP::CepStructArray r = servico->ConsultaCep(WS_CEP::HashAutenticacao(), digitos, Identificacao());
        if (r.empty() || !r.front()) return -1;
        const WS_CEP::CepStruct& c = *r.front();
        Dados.CodigoMunicipio = c.cod_munic();
        Dados.CEP = ComHifen(c.cep());
        Dados.Endereco = c.endereco();
        Dados.UF = c.uf();
        Dados.Municipio = c.nome_munic();
        Dados.Bairro = c.bairro();
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    {
        Sql q;
        q.Linha("SELECT ID_CIDADE FROM KORVA_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :DESCRICAO");
        q.ParamByName("UF").SetAsString(Dados.UF);
        q.ParamByName("DESCRICAO").SetAsString(Dados.Municipio);
        q.Open();
        if (!q.IsEmpty()) {
            Dados.IDCidade = q.Fields(0).AsFloat();
        } else {
            Dados.IDCidade = U_KORVA::RetornaSequencia("KORVA_FIN.SQ_CIDADE");
            Sql ins;
            ins.Linha("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)")
                .Linha("VALUES (:ID_CIDADE, :CODIGO, :DESCRICAO, :UF, :CODIGO_MUNICIPIO_IBGE)");
            ins.ParamByName("ID_CIDADE").SetAsFloat(Dados.IDCidade);
            ins.ParamByName("CODIGO").SetAsFloat(Dados.IDCidade);
            ins.ParamByName("DESCRICAO").SetAsString(Dados.Municipio);
            ins.ParamByName("UF").SetAsString(Dados.UF);
            ins.ParamByName("CODIGO_MUNICIPIO_IBGE").SetAsFloat(rtl::StrToFloat(Dados.CodigoMunicipio));
            ins.ExecSQL();
        }
    }
    Sql q;
    q.Linha("SELECT 1 FROM KORVA_FIN.CEP WHERE CEP = :CEP");
    q.ParamByName("CEP").SetAsString(Dados.CEP);
    q.Open();
    if (!q.IsEmpty()) return;
    Sql ins;
    ins.Linha("INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO)")
        .Linha("VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE, :BAIRRO)");
    ins.ParamByName("CEP").SetAsString(Dados.CEP);
    ins.ParamByName("LOGRADOURO").SetAsString(Dados.Endereco);
    ins.ParamByName("CODIGO_CIDADE").SetAsFloat(Dados.IDCidade);
    ins.ParamByName("BAIRRO").SetAsString(Dados.Bairro);
    ins.ExecSQL();
}

int TF_CEP::Pesquisa() {
    if (ShowModal() != vcl::mrOk) return -2;
    return Consulta(cdsResultados->IsEmpty() ? std::string() : cdsResultados->FieldByName("Cep").AsString());
}

void TF_CEP::btnLocalizarClick(rtl::TObject*) {
    auto servico = WS_CEP::GetISDMCep(false, "");
    const WS_CEP::CepStructArray r =
        servico->ConsultaEndereco(WS_CEP::HashAutenticacao(), edtEnd->Text(), edtBairro->Text(), edtMunic->Text(),
                                  edtUf->Text(), int32_t(spnLimite->Value()), Identificacao());
    cdsResultados->Close();
    cdsResultados->CreateDataSet();
    for (const auto& c : r) {
        if (!c) continue;
        cdsResultados->Append();
        cdsResultados->FieldByName("Cep").SetAsString(ComHifen(c->cep()));
        cdsResultados->FieldByName("Endereco").SetAsString(c->endereco());
        cdsResultados->FieldByName("Bairro").SetAsString(c->bairro());
        cdsResultados->FieldByName("Municipio").SetAsString(c->nome_munic());
        cdsResultados->FieldByName("Uf").SetAsString(c->uf());
        cdsResultados->Post();
    }
    cdsResultados->First();
    if (grdResultados->CanFocus()) grdResultados->SetFocus();
}

void TF_CEP::btnOKClick(rtl::TObject*) { SetModalResult(vcl::mrOk); }

void TF_CEP::btnCancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }

void TF_CEP::grdResultadosDblClick(rtl::TObject*) { btnOKClick(nullptr); }
