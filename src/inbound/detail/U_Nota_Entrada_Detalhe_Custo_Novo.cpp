#include "inbound/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/CamposFormulario.h"
#include "foundation/ContaContabil.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Custo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;

namespace {


rtl::Variant Pesquisa2(const std::string& sql, int resultado, int campo) {
    return F_PesquisaGlobal2->Open(sql, resultado, campo, 1, pgWordSearch);
}

}  // namespace

TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(rtl::TComponent* AOwner,
                                                                       TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(AOwner), nota_(nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Custo_Novo;
    SetName("F_Nota_Entrada_Detalhe_Custo_Novo");
    SetCaption("Detalhes Distribuição Financeira");
    Width = 560;
    Height = 300;
    ClearOnFree(F_Nota_Entrada_Detalhe_Custo_Novo);
    db::TDataSource* ds = nota->DS_DistribuicaoCusto;
    const U_CamposFormulario::Campos c{this, ds};
    auto edit = [&](TWinControl* pai, const char* nome, const char* campo, int x, int y, int w) {
        return c.Edit(pai, nome, campo, x, y, w);
    };
    auto texto = [&](TWinControl* pai, const char* nome, db::TDataSource* fonte, const char* campo, int x, int y) {
        return c.Texto(pai, nome, fonte, campo, x, y);
    };
    auto lupa = [&](TWinControl* pai, const char* nome, int x, int y) { return c.Pesquisa(pai, nome, x, y); };
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption("Destino").Align(alTop).Height(110);
    Label1 = Make<TLabel>(this, GroupBox1, "Label1").Caption("Empenho").Pos(8, 16);
    DBEdit2 = edit(GroupBox1, "DBEdit2", "CODIGO_EMPENHO", 8, 32, 80);
    b_empenho = lupa(GroupBox1, "b_empenho", 90, 32);
    DBTextEmpenho = texto(GroupBox1, "DBTextEmpenho", ds, "DESCRICAO_EMPENHO", 118, 35);
    Make<TLabel>(this, GroupBox1, "Label2").Caption("Objeto Custo").Pos(8, 58);
    DBEdit1 = edit(GroupBox1, "DBEdit1", "CODIGO_OBJETO_CUSTO", 8, 74, 80);
    b_ObjetoCusto = lupa(GroupBox1, "b_ObjetoCusto", 90, 74);
    DBTextObjeto = texto(GroupBox1, "DBTextObjeto", ds, "DESCRICAO_OBJETO_CUSTO", 118, 77);
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(50);
    Make<TLabel>(this, Panel1, "Label3").Caption("Conta Contábil").Pos(8, 4);
    DBEdit3 = edit(Panel1, "DBEdit3", "CONTA", 8, 20, 100);
    b_ContaContabil = lupa(Panel1, "b_ContaContabil", 110, 20);
    DBTextConta = texto(Panel1, "DBTextConta", ds, "DESCRICAO_CONTA_CONTABIL", 138, 23);
    Panel2 = Make<TPanel>(this, this, "Panel2").Align(alClient);
    Make<TLabel>(this, Panel2, "Label4").Caption("Valor").Pos(8, 4);
    DBEdit4 = edit(Panel2, "DBEdit4", "VALOR", 8, 20, 110);
    Make<TLabel>(this, Panel2, "Label5").Caption("Distribuído R$ ").Pos(140, 8);
    DBTextDistribuido = texto(Panel2, "DBTextDistribuido", nota->DS_Total_Custo, "VALOR_DISTRIBUIDO", 230, 8);
    Make<TLabel>(this, Panel2, "Label6").Caption("A Distribuir R$ ").Pos(140, 28);
    DBTextADistribuir = texto(Panel2, "DBTextADistribuir", nota->DS_Total_Custo, "A_DISTRIBUIR", 230, 28);
    Q_ContaContabil = inbound_detail::ConsultaForm(this, "Q_ContaContabil", {});
    Q_ContaContabil->SQL().Add(U_ContaContabil::SqlContaEmpenho(""));
    Q_Conta = inbound_detail::ConsultaForm(this, "Q_Conta", {});
    FirstTabField = DBEdit4;

    OnShow = rtl::Bind(this, &Self::FormShow);
    DBEdit2->OnEnter = rtl::Bind(this, &Self::DBEdit2Enter);
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdit3->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
    b_empenho->OnClick = rtl::Bind(this, &Self::b_empenhoClick);
    b_ObjetoCusto->OnClick = rtl::Bind(this, &Self::b_ObjetoCustoClick);
    b_ContaContabil->OnClick = rtl::Bind(this, &Self::b_ContaContabilClick);
    U_CamposFormulario::F3Pesquisa({{DBEdit2, b_empenho}, {DBEdit1, b_ObjetoCusto}, {DBEdit3, b_ContaContabil}});
}

int TF_Nota_Entrada_Detalhe_Custo_Novo::Referenciada() const {
    db::TQuery* q = nota_->Q_VerificaNotasReferenciadas;
    return Tem(q) ? int(Num(*q, "REFERENCIADA")) : 0;
}

std::string TF_Nota_Entrada_Detalhe_Custo_Novo::Restricao(const char* alias, bool matriz) const {
    const db::TDataSet& n = nota_->Nota();
    return RestricaoReferenciadas(Referenciada(), n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(),
                                  n.FieldByName("CODIGO_EMPRESA").Value(), alias, matriz);
}

std::string TF_Nota_Entrada_Detalhe_Custo_Novo::Empresa() const {
    return Numero(nota_->Nota().FieldByName("CODIGO_EMPRESA").Value());
}

std::string TF_Nota_Entrada_Detalhe_Custo_Novo::SqlEmpenhos() const {
    const rtl::Variant empresa = nota_->Nota().FieldByName("CODIGO_EMPRESA").Value();
    const std::string base = " FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G";
    const std::string ativo = " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"
                              " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
    if (plano_contas_unificado == 1)
        return "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"" + base +
               ", KORVA_FIS.CONTA_CONTABIL C" + ativo + " AND C.CONTA = E.CODIGO_EMPENHO AND " +
               EmpresaOuMatriz("C", empresa) +
               " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0" +
               Restricao("C");
    return "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"" + base +
           ", KORVA_GER.EMPENHO_CONTA EC" + ativo + " AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = " +
           Empresa() + " AND EC.CODIGO_OBJETO_CUSTO IN (" + kObjetosDoUsuario + ")";
}

// ---- show -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow(rtl::TObject* Sender) {
    db::TQuery& linha = *MainTable;
    const std::string s = nota_->Situacao();
    FirstTabField = DBEdit4;
    new_conta = old_conta = Num(linha, "CODIGO_EMPENHO");
    v_ConsultaConta = Q_Conta->SQL().Text();
    if (!NotaFechada(s)) {
        U_KORVA::HabilitaControles(Panel2, true);
        U_KORVA::HabilitaControles(GroupBox1, true);
    }
    if (!vchecaFormShow) {
        FocaPrimeiro({DBEdit4});
        vchecaFormShow = true;
    }
    TF_DetailGrid2::FormShow(Sender);
    plano_contas_unificado = int(NumV(U_KORVA::RetornaConfiguracao("PLANO_CONTAS_UNIFICADO")));
    if (linha.State() == db::dsEdit && plano_contas_unificado == 1) verifica_conta_contabil(Num(linha, "CODIGO_EMPENHO"));
    Label1->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    Panel1->SetVisible(plano_contas_unificado != 1);
    const bool fechada = s == "F";
    if (fechada) {
        U_KORVA::HabilitaControles(Panel2, false);
        U_KORVA::HabilitaControles(GroupBox1, false);
    }
    B_Novo->SetEnabled(!fechada);
    B_Grava->SetEnabled(!fechada);
}

// ---- commitment -----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter(rtl::TObject*) { old_conta = Num(*MainTable, "CODIGO_EMPENHO"); }

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit(rtl::TObject*) {
    if (!vchecaFormShow) return;
    db::TQuery& linha = *MainTable;
    new_conta = Num(linha, "CODIGO_EMPENHO");
    if (linha.FieldByName("CODIGO_EMPENHO").IsNull() || !DBEdit1->Enabled()) return;
    const std::string empenho = Numero(linha.FieldByName("CODIGO_EMPENHO").Value());
    // 1
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(new_conta);
    } else {
        ContaDoEmpenho();
    }
    // 2
    Consulta c;
    c.Linha("SELECT E.DESCRICAO FROM (" + SqlEmpenhos() + ") X, KORVA_GER.EMPENHO E")
        .Linha(" WHERE X.\"" + std::string(plano_contas_unificado == 1 ? "Conta Contábil" : "Código Empenho") +
               "\" = " + empenho + " AND E.CODIGO_EMPENHO = " + empenho);
    c.Open();
    if (c.IsEmpty())
        Recusa(plano_contas_unificado == 1
                   ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                     "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                   : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                     "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
               vcl::mtWarning, DBEdit2);
    linha.FieldByName("DESCRICAO_EMPENHO").SetValue(c.Fields(0).Value());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit2});
    const rtl::Variant codigo = Pesquisa2(SqlEmpenhos(), 2, 1);
    if (codigo.IsNullOrEmpty()) return;
    MainTable->FieldByName("CODIGO_EMPENHO").SetValue(codigo);
    DBEdit2Exit(DBEdit2);
}

// ---- cost object ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit(rtl::TObject*) {
    db::TQuery& linha = *MainTable;
    if (!vchecaFormShow || linha.FieldByName("CODIGO_OBJETO_CUSTO").IsNull() || !DBEdit1->Enabled()) return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado) verifica_conta_contabil(Num(linha, "CODIGO_EMPENHO"));
    std::string sql = std::string("SELECT O.DESCRICAO, NVL(O.ATIVO, 0) FROM KORVA_GER.OBJETO_CUSTO O"
                                  " WHERE O.CODIGO_OBJETO_CUSTO = ") +
                      Numero(linha.FieldByName("CODIGO_OBJETO_CUSTO").Value()) + " AND O.CODIGO_OBJETO_CUSTO IN (" +
                      kObjetosDoUsuario + ")";
    if (unificado && !Q_ContaContabil->IsEmpty() && Num(*Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > 1)
        sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
               " WHERE X.CODIGO_CONTA_CONTABIL = " +
               Numero(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL").Value()) + ")";
    if (!unificado)
        sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC"
               " WHERE EC.CODIGO_EMPRESA = " + Empresa() +
               " AND EC.CODIGO_EMPENHO = " + Numero(linha.FieldByName("CODIGO_EMPENHO").Value()) + ")";
    Consulta c;
    c.Linha(sql);
    c.Open();
    if (c.IsEmpty()) Recusa("Objeto Custo não cadastrado ou não permitido para o usuário!", vcl::mtWarning, DBEdit1);
    if (c.Fields(1).AsInteger() == 0) Recusa("Objeto de Custo não esta Ativo!!", vcl::mtWarning, DBEdit1);
    linha.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(c.Fields(0).Value());
    if (!unificado) ContaDoEmpenho();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit1});
    db::TQuery& linha = *MainTable;
    std::string sql = std::string("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""
                                  " FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") +
                      kObjetosDoUsuario + ")";
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(Num(linha, "CODIGO_EMPENHO"));
        if (!Q_ContaContabil->IsEmpty() && Num(*Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > 1)
            sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM"
                   " KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = " +
                   Numero(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL").Value()) + ")";
    } else {
        sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC"
               " WHERE EC.CODIGO_EMPRESA = " + Empresa() +
               " AND EC.CODIGO_EMPENHO = " + Numero(linha.FieldByName("CODIGO_EMPENHO").Value()) + ")";
    }
    const rtl::Variant codigo = Pesquisa2(sql, 2, 1);
    if (codigo.IsNullOrEmpty()) return;
    linha.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(codigo);
    DBEdit1Exit(DBEdit1);
}

// ---- account --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Custo_Novo::ContaDoEmpenho() {
    db::TQuery& linha = *MainTable;
    std::string sql =
        "SELECT CC.CONTA FROM KORVA_FIS.CONTA_CONTABIL CC, KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = " +
        Numero(linha.FieldByName("CODIGO_EMPENHO").Value()) +
        " AND (CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL OR (E.CODIGO_CONTA_CONTABIL IS NULL AND"
        " (CC.CODIGO_CONTA_CONTABIL IN (SELECT EC.CODIGO_CONTA_CONTABIL FROM KORVA_GER.EMPENHO_CONTA EC"
        " WHERE EC.CODIGO_EMPRESA = " + Empresa() + " AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO"
        " AND EC.CODIGO_OBJETO_CUSTO = " + Numero(linha.FieldByName("CODIGO_OBJETO_CUSTO").Value()) +
        ") OR CC.CONTA = E.CODIGO_EMPENHO)))";
    if (nota_->tsDocumentosRelacionados->TabVisible() && Tem(nota_->q_DocumentosRelacionados))
        sql += Restricao("CC");
    Q_Conta->Close();
    Q_Conta->SQL().Clear();
    Q_Conta->SQL().Add(sql);
    Q_Conta->Open();
    if (Q_Conta->IsEmpty()) return;
    linha.FieldByName("CONTA").SetValue(Q_Conta->Fields(0).Value());
    DBEdit3Exit(DBEdit3);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit(rtl::TObject*) {
    db::TQuery& linha = *MainTable;
    if (!vchecaFormShow || linha.FieldByName("CONTA").IsNull()) return;
    Consulta c;
    c.Linha("SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA")
        .Linha("   AND C.ATIVA = 1 AND " + EmpresaOuMatriz("C", nota_->Nota().FieldByName("CODIGO_EMPRESA").Value()))
        .Linha("   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0");
    c.ParamByName("CONTA").SetValue(linha.FieldByName("CONTA").Value());
    c.Open();
    if (c.IsEmpty()) Recusa("Conta contábil não cadastrada ou inativa!", vcl::mtWarning, DBEdit3);
    linha.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.Fields(0).Value());
    linha.FieldByName("DESCRICAO_CONTA_CONTABIL").SetValue(c.Fields(1).Value());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit3});
    const rtl::Variant empresa = nota_->Nota().FieldByName("CODIGO_EMPRESA").Value();
    const rtl::Variant conta = Pesquisa2(
        "SELECT C.CONTA \"Conta\", C.CODIGO_CONTA_CONTABIL \"Classificação\", C.DESCRICAO \"Descrição\""
        " FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1 AND " +
            EmpresaOuMatriz("C", empresa) +
            " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0" +
            Restricao("C", true) +
            " ORDER BY 2",
        1, 3);
    if (conta.IsNullOrEmpty()) return;
    MainTable->FieldByName("CONTA").SetValue(conta);
    DBEdit3Exit(DBEdit3);
}

// The line's cost object follows its account in the unified chart: the
// account's only one, none when it asks for none, the clerk's choice among
// several. An unchanged line keeps what it has.
void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery& linha = *MainTable;
    Reabre(Q_ContaContabil, {{"codigo_empenho", rtl::Variant(codigo_empenho)},
                             {"codigo_empresa", nota_->Nota().FieldByName("CODIGO_EMPRESA").Value()}});
    if (NotaFechada(nota_->Situacao())) return;
    const bool alterada = linha.State() == db::dsInsert || (linha.State() == db::dsEdit && new_conta != old_conta);
    if (alterada) linha.FieldByName("CONTA").SetValue(rtl::Variant(codigo_empenho));
    const bool exige = !Q_ContaContabil->IsEmpty() && Num(*Q_ContaContabil, "POSSUI_CENTRO_CUSTO") == 1;
    const double objetos = Q_ContaContabil->IsEmpty() ? 0 : Num(*Q_ContaContabil, "POSSUI_OBJETO_CUSTO");
    bool livre = false;
    if (exige && objetos == 1) {
        if (alterada) {
            linha.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO").Value());
            linha.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("DESCRICAO").Value());
        }
    } else if (exige) {
        livre = true;
    } else if (alterada) {
        linha.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        linha.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    }
    DBEdit1->ReadOnly = !livre;
    DBEdit1->Color = livre ? vcl::clWindow : vcl::clMenu;
    b_ObjetoCusto->SetEnabled(livre);
}
