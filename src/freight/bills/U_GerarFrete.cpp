#include "freight/bills/U_GerarFrete.h"

#include <cmath>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Pesquisas.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using freight_detail::Consulta;
using freight_detail::Numero;
using freight_detail::Texto;
using vcl::Make;

TF_GerarFrete* F_GerarFrete = nullptr;

namespace {

const char* const kPrecoInvalido = "Código preço frete inválido!";

// The product tare of one box: its individual packs, the box and the
// production tare, nulls as 0.
#define TARA_PRODUTO \
    "(NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0)" \
    " + NVL(PR.TARA_PRODUCAO, 0))"

std::string TipoFrete(const std::string& tipo) {
    if (tipo == "1") return "CARNE";
    if (tipo == "2") return "FARINHA";
    if (tipo == "3") return "SEBO";
    return "";
}

}  // namespace

TF_GerarFrete::TF_GerarFrete(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_GerarFrete;
    SetName("F_GerarFrete");
    SetCaption("Gerar Frete");
    Width = 560;
    Height = 536;
    KeyPreview = true;
    ClearOnFree(F_GerarFrete);

    Q_Parametros = Consulta(this, "Q_Parametros",
                            {"SELECT /*PRG# 14960*/ NVL(CALCULA_FRETE_AUTOMATICO, 0) CALCULA_FRETE_AUTOMATICO,",
                             "       OBSERVACAO_CTRC", "  FROM KORVA_VEN.PARAMETROS",
                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Parametros->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    // A cancelled or returned invoice carries no weight.
    Q_TotaisNota = Consulta(this, "Q_TotaisNota",
                            {"SELECT /*PRG# 14960*/ NVL(SUM(I.PESO), 0) PESO_NOTA, NVL(SUM(I.QUANTIDADE), 0) QTDE_ITENS",
                             "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_SAIDA_PRODUTO I",
                             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                             "   AND N.SITUACAO NOT IN ('C', 'R')",
                             "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"});
    Q_TotaisNota->ParamByName("SEQUENCIAL_NOTA_SAIDA").DataType = db::ftFloat;
    // One row per order of key list 0 on the loading list: its largest
    // freight value once, and its gross weight (batches with their own or
    // the product's tare, items without batches with the product's tare per
    // box; bone-in meat "CCO" without tare).
    Q_FretePedido = Consulta(
        this, "Q_FretePedido",
        {"SELECT /*PRG# 14960*/ R.SEQUENCIAL_TRANSPORTADORA, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, C.CIDADE, C.UF,",
         "       (SELECT MAX(NVL(P2.VALOR_FRETE, 0)) FROM KORVA_VEN.PEDIDO P2",
         "         WHERE P2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_FRETE,",
         "       (SELECT NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L0",
         "                                         WHERE L0.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)",
         "               THEN (SELECT SUM(NVL(L.PESO, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,",
         "                            CASE WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL ELSE " TARA_PRODUTO " END))",
         "                       FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_PCP.LOTE_ENTRADA LE",
         "                      WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
         "                        AND LE.ID_ITEM_PEDIDO_LOTE(+) = L.ID_ITEM_PEDIDO_LOTE)",
         "               ELSE NVL(IP.QUANTIDADE_PESO, 0)",
         "                    + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, " TARA_PRODUTO " * NVL(IP.QUANTIDADE_FATURAR, 0))",
         "               END), 0)",
         "          FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.EMBALAGEM E",
         "         WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "           AND PR.SEQUENCIAL_PRODUTO(+) = IP.SEQUENCIAL_PRODUTO",
         "           AND E.ID_EMBALAGEM(+) = PR.ID_EMBALAGEM) PESO_BRUTO",
         "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C",
         " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)",
         "   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
         " ORDER BY P.NUMERO_PEDIDO"});
    Q_FretePedido->ParamByName("SEQUENCIAL_ROMANEIO").DataType = db::ftFloat;

    auto rotulo = [&](TWinControl* pai, const std::string& nome, const char* texto, int x, int y, int w = 110) {
        return Make<TLabel>(this, pai, nome).Caption(texto).Bounds(x, y, w, 13).Get();
    };
    auto numero = [&](TWinControl* pai, const char* nome, const char* texto, int decimais, int y) {
        rotulo(pai, std::string("Label_") + nome, texto, 8, y + 3);
        TNumEdit* e = Make<TNumEdit>(this, pai, nome).Bounds(120, y, 90, 21).TabStop(true).Get();
        e->SetDecimals(decimais);
        return e;
    };
    auto botao = [&](TWinControl* pai, const char* nome, int y) {
        return Make<TSpeedButton>(this, pai, nome).Caption("...").Bounds(212, y, 22, 21).Get();
    };
    auto descricao = [&](TWinControl* pai, const char* nome, int y) {
        return Make<TLabel>(this, pai, nome).Bounds(238, y + 3, 290, 13).Get();
    };

    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption("Remetente").Align(alTop).Height(52).Get();
    NumEdit1 = numero(GroupBox1, "NumEdit1", "Entidade", 0, 18);
    b_Entidade_Remetente = botao(GroupBox1, "b_Entidade_Remetente", 18);
    L_Remetente = descricao(GroupBox1, "L_Remetente", 18);
    L_Remetente->Width = 220;
    rotulo(GroupBox1, "Label_UF", "UF", 462, 21, 20);
    L_UF = Make<TLabel>(this, GroupBox1, "L_UF").Bounds(484, 21, 30, 13).Get();

    GroupBox2 = Make<TGroupBox>(this, this, "GroupBox2").Caption("Composição do Frete").Align(alTop).Height(222).Get();
    DedureRadioGroup1 = Make<TRadioGroup>(this, GroupBox2, "DedureRadioGroup1").Bounds(8, 14, 200, 34).Get();
    DedureRadioGroup1->Items.Add("Pago");
    DedureRadioGroup1->Items.Add("A Pagar");
    NumEdit2 = numero(GroupBox2, "NumEdit2", "Preço Frete", 0, 52);
    B_Cidade_Destino = botao(GroupBox2, "B_Cidade_Destino", 52);
    L_PrecoFrete = descricao(GroupBox2, "L_PrecoFrete", 52);
    L_PrecoFrete->Width = 180;
    rotulo(GroupBox2, "Label_TipoFrete", "Tipo Frete", 424, 55, 56);
    L_TipoFrete = Make<TLabel>(this, GroupBox2, "L_TipoFrete").Bounds(482, 55, 60, 13).Get();
    NumEdit6 = numero(GroupBox2, "NumEdit6", "Valor / Tonelada", 2, 76);
    NumEdit3 = numero(GroupBox2, "NumEdit3", "Natureza Carga", 0, 100);
    B_NaturezaCarga = botao(GroupBox2, "B_NaturezaCarga", 100);
    L_NaturezaCarga = descricao(GroupBox2, "L_NaturezaCarga", 100);
    NumEdit4 = numero(GroupBox2, "NumEdit4", "Peso Notas", 3, 124);
    NumEdit4->ReadOnly = true;
    NumEdit7 = numero(GroupBox2, "NumEdit7", "Qtde Itens", 3, 148);
    NumEdit7->ReadOnly = true;
    NumEdit5 = numero(GroupBox2, "NumEdit5", "Considerar Peso", 3, 172);
    rotulo(GroupBox2, "Label_Transportadora", "Transportadora", 8, 199);
    Edit1 = Make<TEdit>(this, GroupBox2, "Edit1").Bounds(120, 196, 90, 21).TabStop(true).Get();
    b_transportadora = botao(GroupBox2, "b_transportadora", 196);
    L_Transportadora = descricao(GroupBox2, "L_Transportadora", 196);

    GroupBox3 = Make<TGroupBox>(this, this, "GroupBox3").Caption("Composição do Frete").Align(alTop).Height(90).Get();
    cxRadioGroup1 = Make<TRadioGroup>(this, GroupBox3, "cxRadioGroup1").Caption("Tipo Frete").Bounds(8, 14, 300, 36).Get();
    for (const char* t : {"Carne", "Farinha", "Sebo"}) cxRadioGroup1->Items.Add(t);
    NumEdit9 = numero(GroupBox3, "NumEdit9", "Natureza Carga", 0, 58);
    SpeedButton4 = botao(GroupBox3, "SpeedButton4", 58);
    L_NaturezaCarga2 = descricao(GroupBox3, "L_NaturezaCarga2", 58);

    GroupBox4 = Make<TGroupBox>(this, this, "GroupBox4").Caption("Observações").Align(alClient).Get();
    // The memo and the button fit the room the smaller of the two heights
    // leaves the observations (the manual group's), so "Gerar Frete" shows.
    Memo1 = Make<TMemo>(this, GroupBox4, "Memo1").Bounds(8, 16, 480, 70).TabStop(true).Get();
    Memo1->MaxLength = 200;
    B_InsereObservacao = Make<TSpeedButton>(this, GroupBox4, "B_InsereObservacao").Caption("P").Bounds(494, 16, 24, 24).Get();
    B_InsereObservacao->Hint = "Insere Observação Padrão (F8)";
    B_InsereObservacao->ShowHint = true;
    SpeedButton2 = Make<TSpeedButton>(this, GroupBox4, "SpeedButton2").Caption("T").Bounds(494, 44, 24, 24).Get();
    SpeedButton2->Hint = "Insere Observação de Transporte";
    SpeedButton2->ShowHint = true;
    B_GerarFrete = Make<TSpeedButton>(this, GroupBox4, "B_GerarFrete").Caption("Gerar Frete").Bounds(8, 92, 110, 25).Get();

    OnShow = rtl::Bind(this, &Self::FormShow);
    NumEdit1->OnExit = rtl::Bind(this, &Self::NumEdit1Exit);
    NumEdit2->OnExit = rtl::Bind(this, &Self::NumEdit2Exit);
    NumEdit3->OnExit = rtl::Bind(this, &Self::NumEdit3Exit);
    NumEdit9->OnExit = rtl::Bind(this, &Self::NumEdit9Exit);
    Edit1->OnExit = rtl::Bind(this, &Self::Edit1Exit);
    b_Entidade_Remetente->OnClick = rtl::Bind(this, &Self::b_Entidade_RemetenteClick);
    B_Cidade_Destino->OnClick = rtl::Bind(this, &Self::B_Cidade_DestinoClick);
    B_NaturezaCarga->OnClick = rtl::Bind(this, &Self::B_NaturezaCargaClick);
    SpeedButton4->OnClick = rtl::Bind(this, &Self::SpeedButton4Click);
    b_transportadora->OnClick = rtl::Bind(this, &Self::b_transportadoraClick);
    B_InsereObservacao->OnClick = rtl::Bind(this, &Self::B_InsereObservacaoClick);
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    B_GerarFrete->OnClick = rtl::Bind(this, &Self::B_GerarFreteClick);
    // F3 in a field opens its lookup; F8 in the memo the standard observation.
    const std::pair<TWinControl*, TSpeedButton*> f3[] = {{NumEdit1, b_Entidade_Remetente},
                                                         {NumEdit2, B_Cidade_Destino},
                                                         {NumEdit3, B_NaturezaCarga},
                                                         {NumEdit9, SpeedButton4},
                                                         {Edit1, b_transportadora}};
    for (auto [campo, b] : f3) {
        TSpeedButton* alvo = b;
        campo->OnKeyDown = [alvo](rtl::TObject*, Word& Key, TShiftState) {
            if (Key == VK_F3 && alvo->Enabled()) alvo->Click();
        };
    }
    Memo1->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) {
        if (Key == VK_F8) B_InsereObservacaoClick(Memo1);
    };
}

double TF_GerarFrete::Truncar(int Decimal, double Valor) {
    const double inteiro = std::trunc(Valor);
    return inteiro + freight_detail::ArredondaPar(Valor - inteiro, std::pow(10.0, Decimal));
}

// ---- show -------------------------------------------------------------------------------------

void TF_GerarFrete::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(Contexto.CodigoEmpresa);
    Q_Parametros->Open();
    CalculaFreteAutomatico = Numero(*Q_Parametros, "CALCULA_FRETE_AUTOMATICO");
    cxRadioGroup1->SetItemIndex(0);
    if (CalculaFreteAutomatico != 0)
        ModoAutomatico();
    else
        ModoManual();
    DedureRadioGroup1->SetItemIndex(Contexto.Frete == "E" ? 0 : 1);
    Remetente();
}

void TF_GerarFrete::TotaisNota(double nota, double& peso, double& itens) {
    Q_TotaisNota->Close();
    Q_TotaisNota->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota);
    Q_TotaisNota->Open();
    peso += Numero(*Q_TotaisNota, "PESO_NOTA");
    itens += Numero(*Q_TotaisNota, "QTDE_ITENS");
}

void TF_GerarFrete::ModoAutomatico() {
    U_KORVA::LimpaClausulaIn(0);
    double pesoNotas = 0, itens = 0;
    for (const auto& n : Contexto.Notas) {
        TotaisNota(n.SequencialNotaSaida, pesoNotas, itens);
        U_KORVA::InsereClausulaIn(0, rtl::Variant(n.SequencialPedido));
    }
    NumEdit7->SetValue(itens);
    Q_FretePedido->Close();
    Q_FretePedido->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Contexto.SequencialRomaneio);
    Q_FretePedido->Open();
    double peso = 0, valor = 0;
    for (Q_FretePedido->First(); !Q_FretePedido->Eof(); Q_FretePedido->Next()) {
        peso += Numero(*Q_FretePedido, "PESO_BRUTO");
        valor += Numero(*Q_FretePedido, "VALOR_FRETE");
    }
    Q_FretePedido->First();
    NumEdit4->SetValue(peso);
    NumEdit5->SetValue(peso);
    NumEdit6->SetValue(valor);
    if (!Q_FretePedido->IsEmpty()) {
        Edit1->SetText(Texto(*Q_FretePedido, "SEQUENCIAL_TRANSPORTADORA"));
        Edit1Exit(Edit1);
    }
    GroupBox2->SetVisible(false);
    GroupBox3->SetVisible(true);
    Height = 536 - GroupBox2->Height;
}

void TF_GerarFrete::ModoManual() {
    double peso = 0, itens = 0;
    for (const auto& n : Contexto.Notas) TotaisNota(n.SequencialNotaSaida, peso, itens);
    NumEdit4->SetValue(peso);
    NumEdit5->SetValue(peso);
    NumEdit7->SetValue(itens);
    GroupBox2->SetVisible(true);
    GroupBox3->SetVisible(false);
    Height = 536 - GroupBox3->Height;
}

// The company's own entity sends the goods and cannot be changed.
void TF_GerarFrete::Remetente() {
    auto q = freight_detail::Nova({"SELECT /*PRG# 14960*/ E.ID_ENTIDADE",
                                   "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIS.EMPRESA EM",
                                   " WHERE EM.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND E.CPF_CNPJ = EM.CGC"});
    q->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(Contexto.CodigoEmpresa);
    q->Open();
    if (q->IsEmpty()) return;
    NumEdit1->SetValue(Numero(*q, "ID_ENTIDADE"));
    NumEdit1Exit(NumEdit1);
    NumEdit1->SetEnabled(false);
    b_Entidade_Remetente->SetEnabled(false);
}

// ---- field exits ------------------------------------------------------------------------------

void TF_GerarFrete::NumEdit1Exit(rtl::TObject*) {
    const double id = double(NumEdit1->Value());
    if (id == 0) {
        L_Remetente->SetCaption("");
        L_UF->SetCaption("");
        return;
    }
    L_Remetente->SetCaption(rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", rtl::Variant(id))));
    L_UF->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo(
        "KORVA_FIN.CLIENTE C, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI", "CI.UF", "C.ID_ENTIDADE",
        "CE.CEP = C.CEP AND CI.ID_CIDADE = CE.CODIGO_CIDADE", rtl::Variant(id))));
}

void TF_GerarFrete::NumEdit2Exit(rtl::TObject*) {
    const double id = double(NumEdit2->Value());
    if (id == 0) {
        L_PrecoFrete->SetCaption("");
        L_TipoFrete->SetCaption("");
        NumEdit6->SetValue(0);
        precoAceito_ = 0;
        return;
    }
    auto q = freight_detail::Nova({"SELECT /*PRG# 14960*/ COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE",
                                   "  FROM KORVA_PEC.PRECO_FRETE", " WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE",
                                   "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q->ParamByName("ID_PRECO_FRETE").DataType = db::ftFloat;
    q->ParamByName("ID_PRECO_FRETE").SetAsFloat(id);
    q->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(Contexto.CodigoEmpresa);
    q->Open();
    if (q->IsEmpty()) {
        vcl::MessageDlg(kPrecoInvalido, vcl::mtError, {vcl::mbOK});
        freight_detail::FocaControle(NumEdit2);
        rtl::Abort();
    }
    L_PrecoFrete->SetCaption(Texto(*q, "COMPLEMENTO_CIDADE"));
    L_TipoFrete->SetCaption(TipoFrete(rtl::Trim(Texto(*q, "TIPO_FRETE"))));
    NumEdit6->SetValue(Numero(*q, "VALOR_FRETE"));
    precoAceito_ = id;
}

void TF_GerarFrete::Natureza(TNumEdit* campo, vcl::TLabel* rotulo) {
    const double id = double(campo->Value());
    rotulo->SetCaption(id == 0 ? std::string()
                               : rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_PEC.NATUREZA_CARGA", "DESCRICAO",
                                                                     "ID_NATUREZA_CARGA", "", rtl::Variant(id))));
}

void TF_GerarFrete::NumEdit3Exit(rtl::TObject*) { Natureza(NumEdit3, L_NaturezaCarga); }
void TF_GerarFrete::NumEdit9Exit(rtl::TObject*) { Natureza(NumEdit9, L_NaturezaCarga2); }

void TF_GerarFrete::Edit1Exit(rtl::TObject*) {
    const std::string t = rtl::Trim(Edit1->Text());
    aceita_obs_subcontrato_ = 0;
    razao_transportadora_.clear();
    if (t.empty() || t == "0") {
        L_Transportadora->SetCaption("");
        return;
    }
    auto c = U_KORVA::RetornaCampos("KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL, NVL(ACEITA_OBS_SUBCONTRATO, 0) ACEITA",
                                    "SEQUENCIAL_TRANSPORTADORA", "", rtl::Variant(t));
    if (!c) return;
    razao_transportadora_ = c->ParamByName("RAZAO_SOCIAL").AsString();
    aceita_obs_subcontrato_ = rtl::StrToFloatDef(c->ParamByName("ACEITA").AsString(), 0);
    L_Transportadora->SetCaption(razao_transportadora_);
}

// ---- lookups ----------------------------------------------------------------------------------

void TF_GerarFrete::b_Entidade_RemetenteClick(rtl::TObject*) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(freight_detail::PesquisaEntidades(), 1, 2, 1, pgWordSearch);
    if (r.IsNull()) return;
    NumEdit1->SetValue(r.AsFloat());
    NumEdit1Exit(NumEdit1);
}

void TF_GerarFrete::B_Cidade_DestinoClick(rtl::TObject*) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(freight_detail::PesquisaPrecosFrete(Contexto.CodigoEmpresa), 1, 2,
                                                   1, pgWordSearch);
    if (r.IsNull()) return;
    freight_detail::FocaControle(NumEdit2);
    NumEdit2->SetValue(r.AsFloat());
    NumEdit2Exit(NumEdit2);
}

void TF_GerarFrete::PesquisaNatureza(TNumEdit* campo) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(freight_detail::PesquisaNaturezasCarga(), 1, 2, 1, pgWordSearch);
    if (r.IsNull()) return;
    campo->SetValue(r.AsFloat());
    campo == NumEdit3 ? NumEdit3Exit(campo) : NumEdit9Exit(campo);
}

void TF_GerarFrete::B_NaturezaCargaClick(rtl::TObject*) { PesquisaNatureza(NumEdit3); }
void TF_GerarFrete::SpeedButton4Click(rtl::TObject*) { PesquisaNatureza(NumEdit9); }

// Only carriers that take the subcontract observation are offered.
void TF_GerarFrete::b_transportadoraClick(rtl::TObject*) {
    const rtl::Variant r = freight_detail::PesquisaPorPalavra(
        {"SELECT /*PRG# 14960*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"",
         "  FROM KORVA_VEN.TRANSPORTADORA", " WHERE RAZAO_SOCIAL LIKE :WordSearch AND ACEITA_OBS_SUBCONTRATO = 1"},
        2);
    if (r.IsNull()) return;
    Edit1->SetText(rtl::VarToStr(r));
    Edit1Exit(Edit1);
}

// ---- observations -----------------------------------------------------------------------------

void TF_GerarFrete::B_InsereObservacaoClick(rtl::TObject*) {
    const rtl::Variant obs = U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "OBSERVACAO_CTRC", "CODIGO_EMPRESA", "",
                                                   rtl::Variant(Contexto.CodigoEmpresa));
    if (obs.IsNullOrEmpty() || rtl::VarToStr(obs).empty()) {
        vcl::MessageDlg("Observação não cadastrada", vcl::mtError, {vcl::mbOK});
        return;
    }
    Memo1->SetText(rtl::VarToStr(obs));
}

void TF_GerarFrete::SpeedButton2Click(rtl::TObject*) {
    const std::string t = rtl::Trim(Edit1->Text());
    if (t.empty() || t == "0") {
        vcl::MessageDlg("Informe a Transportadora!", vcl::mtWarning, {vcl::mbOK});
        freight_detail::FocaControle(Edit1);
        return;
    }
    Edit1Exit(Edit1);
    if (aceita_obs_subcontrato_ == 0) {
        vcl::MessageDlg("Observação não permitida para esta Transportadora! ", vcl::mtInformation, {vcl::mbOK});
        freight_detail::FocaControle(Edit1);
        return;
    }
    auto v = U_KORVA::RetornaCampos("KORVA_VEN.ROMANEIO", "MARCA_VEICULO, PLACA_VEICULO, UF_PLACA",
                                    "SEQUENCIAL_ROMANEIO", "", rtl::Variant(Contexto.SequencialRomaneio));
    auto campo = [&](const char* c) { return v ? v->ParamByName(c).AsString() : std::string(); };
    Memo1->SetText(Memo1->Text() + "TRANSPORTE SUBCONTRATADO COM " + razao_transportadora_ +
                   ", PROPRIETARIA DO VEICULO MARCA " + campo("MARCA_VEICULO") + ", PLACA " + campo("PLACA_VEICULO") +
                   ", UF " + campo("UF_PLACA"));
}

// ---- generation -------------------------------------------------------------------------------

void TF_GerarFrete::B_GerarFreteClick(rtl::TObject*) {
    // The button takes no focus: a price typed and not left is taken as
    // leaving its field takes it (refused, or its value a tonne), while a
    // value a tonne typed after the price was left stays.
    if (ActiveControl() == NumEdit2 || double(NumEdit2->Value()) != precoAceito_) NumEdit2Exit(NumEdit2);
    U_KORVA::LimpaClausulaIn(1);
    for (const auto& n : Contexto.Notas) U_KORVA::InsereClausulaIn(1, rtl::Variant(n.SequencialNotaSaida));
    // A carrier that is not a number stops here, before the call.
    const double transportadora = rtl::StrToFloat(rtl::Trim(Edit1->Text()));
    auto q = freight_detail::Nova({"BEGIN", "  korva_pec.pkg_frete_ctrc.gerar_frete(",
                                   "    sequencial_romaneio => :sequencial_romaneio,",
                                   "    id_entidade_remetente => :id_entidade_remetente,",
                                   "    id_preco_frete => :id_preco_frete,", "    id_natureza_carga => :id_natureza_carga,",
                                   "    quem_paga => :quem_paga,", "    observacao => :observacao,",
                                   "    sequencial_transportadora => :sequencial_transportadora,",
                                   "    considerar_peso => :considerar_peso,", "    valor_frete => :valor_frete,",
                                   "    peso_nota => :peso_nota,", "    tipo_frete => :tipo_frete);", "  COMMIT;",
                                   "END;"});
    auto numero = [&](const char* nome, double v) {
        q->ParamByName(nome).DataType = db::ftFloat;
        q->ParamByName(nome).SetAsFloat(v);
    };
    numero("sequencial_romaneio", Contexto.SequencialRomaneio);
    numero("id_entidade_remetente", double(NumEdit1->Value()));
    numero("id_preco_frete", double(NumEdit2->Value()));
    numero("id_natureza_carga", double(CalculaFreteAutomatico != 0 ? NumEdit9->Value() : NumEdit3->Value()));
    numero("quem_paga", DedureRadioGroup1->ItemIndex());
    q->ParamByName("observacao").DataType = db::ftString;
    q->ParamByName("observacao").SetAsString(Memo1->Text());
    numero("sequencial_transportadora", transportadora);
    numero("considerar_peso", double(NumEdit5->Value()));
    numero("valor_frete", double(NumEdit6->Value()));
    numero("peso_nota", double(NumEdit4->Value()));
    numero("tipo_frete", cxRadioGroup1->ItemIndex() + 1);
    q->ExecSQL();
    U_Fretes_CTRC::Abre();
    Close();
}
