// The title detail's code fields: their lookups, F3, and the exits that fill
// the joined names, check what the code refers to and derive other fields.
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace rd = receivables_detail;

namespace {

// The companies a company's accounts and titles may belong to: its own and
// those it is a branch of.
const char* const kEmpresaOuMatriz =
    " IN (SELECT :CODIGO_EMPRESA FROM DUAL UNION SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)";

[[noreturn]] void RecusaCampo(const std::string& msg, vcl::TMsgDlgType tipo, vcl::TWinControl* foco = nullptr) {
    vcl::MessageDlg(msg, tipo, vcl::TMsgDlgButtons{vcl::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

bool ForaDaMoedaNacional(const rtl::Variant& indice) {
    return rd::SemValor(indice) || rd::Numero(indice) != rd::Config("MOEDA_NACIONAL");
}

}  // namespace

// ---- the lookup family ---------------------------------------------------------------------------------

rtl::Variant TF_Titulo_Receber_Novo_Detalhe::Pesquisa(vcl::TWinControl* campo, const std::vector<std::string>& linhas,
                                                       int coluna, bool palavra, const rtl::Variant& empresa) {
    if (campo && campo->CanFocus()) campo->SetFocus();
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    for (const std::string& l : linhas) q->SQL().Add(l);
    for (int i = 0; i < q->ParamCount(); ++i) {
        db::TParam& p = q->Params()[i];
        const std::string nome = rtl::UpperCase(p.Name);
        if (nome == "CODIGO_EMPRESA") p.SetValue(empresa);
        else if (nome == "CODIGO_BANCO") p.SetValue(rd::Campo("CODIGO_BANCO").Value());
        else if (nome == "CLIENTE") p.SetAsFloat(rd::Numero(rd::Campo("CODIGO_CLIENTE")));
    }
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::GuardaPesquisa(vcl::TDBEdit* campo, const char* nome, const rtl::Variant& valor) {
    if (valor.IsNull()) return;
    if (!rd::Editando()) rd::Titulo().Edit();
    rd::Campo(nome).SetValue(valor);
    SaiDoCampo(campo);
}

void TF_Titulo_Receber_Novo_Detalhe::SaiDoCampo(vcl::TWinControl* campo) {
    if (campo->OnExit) campo->OnExit(campo);
}

namespace {
// The customer search, which the assignor's lookup shares.
std::vector<std::string> PesquisaCliente() {
    return {
        "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC, C.CGC \"CGC\"",
        "  FROM KORVA_FIN.CLIENTE C, KORVA_VEN.V_ENTIDADE V", " WHERE V.ID_ENTIDADE = C.ID_ENTIDADE",
        "   AND C.RAZAO_SOCIAL LIKE :wordsearch"};
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_clienteClick(rtl::TObject*) {
    GuardaPesquisa(DBEdit2, "CODIGO_CLIENTE", Pesquisa(DBEdit2, PesquisaCliente(), 2, true));
}

void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick(rtl::TObject*) {
    GuardaPesquisa(edtCedente, "CODIGO_CEDENTE", Pesquisa(edtCedente, PesquisaCliente(), 2, true));
}

void TF_Titulo_Receber_Novo_Detalhe::b_representanteClick(rtl::TObject*) {
    const bool filtra = rd::Config("FILTRA_AGENTE_TITULO_RECEBER") == 1;
    const rtl::Variant r =
        filtra ? Pesquisa(DBEdit16,
                          {"SELECT /*PRG #4050*/ R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\"",
                           "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.V_ENTIDADE V",
                           " WHERE V.ID_ENTIDADE = R.ID_ENTIDADE", "   AND R.RAZAO_SOCIAL LIKE :wordsearch",
                           "   AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE",
                           "         FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = :cliente)"},
                          2, true)
               : Pesquisa(DBEdit16,
                          {"SELECT /*PRG #4050*/ R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\"",
                           "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.V_ENTIDADE V",
                           " WHERE V.ID_ENTIDADE = R.ID_ENTIDADE", "   AND R.RAZAO_SOCIAL LIKE :wordsearch"},
                          2, true);
    GuardaPesquisa(DBEdit16, "CODIGO_REPRESENTANTE", r);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick(rtl::TObject*) {
    std::vector<std::string> sql = {
        " SELECT X.* FROM( ",
        "SELECT /*PRG #4050*/ EMPENHO.DESCRICAO \"Descrição\", EMPENHO.CODIGO_EMPENHO \"Código\"",
        "  FROM KORVA_GER.EMPENHO, KORVA_GER.GRUPO_EMPENHO",
        " WHERE EMPENHO.CODIGO_GRUPO_EMPENHO = GRUPO_EMPENHO.CODIGO_GRUPO_EMPENHO",
        " AND grupo_empenho.tipo in ('R','I') ",
        "   AND EMPENHO.ATIVO = 1",
        "   AND EMPENHO.TIPO_EMPENHO_FINANCEIRO = 1",
        "   AND EMPENHO.DESCRICAO LIKE :wordsearch",
        ") X"};
    // Under the unified chart only leaf accounts of the title's company.
    if (plano_contas_unificado == 1)
        sql.insert(sql.end(), {", KORVA_FIS.CONTA_CONTABIL CC", " WHERE X.\"Código\" = CC.CONTA",
                               std::string("   AND CC.CODIGO_EMPRESA") + kEmpresaOuMatriz,
                               "  AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0"});
    sql.push_back(" ORDER BY X.\"Código\"");
    GuardaPesquisa(DBEdit3, "CODIGO_EMPENHO", Pesquisa(DBEdit3, sql, 2, true, rd::Campo("CODIGO_EMPRESA").Value()));
}

void TF_Titulo_Receber_Novo_Detalhe::b_bancoClick(rtl::TObject*) {
    GuardaPesquisa(DBEdit27, "CODIGO_BANCO",
                   Pesquisa(DBEdit27,
                            {"SELECT /*PRG #4050*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO",
                             " WHERE NOME LIKE :wordsearch"},
                            2, true));
}

namespace {
std::vector<std::string> PesquisaEmpresa() {
    return {
        "SELECT /*PRG #4050*/ Empresa.RAZAO_SOCIAL \"Empresa\", Empresa.CODIGO_EMPRESA \"Código\"",
        "  FROM KORVA_FIS.EMPRESA Empresa", " WHERE Empresa.RAZAO_SOCIAL LIKE :wordsearch",
        "  AND KORVA.PERMISSAO_EMPRESA(Empresa.Codigo_Empresa)=1 "};
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_empresaClick(rtl::TObject*) {
    GuardaPesquisa(DBEdit30, "CODIGO_EMPRESA", Pesquisa(DBEdit30, PesquisaEmpresa(), 2, true));
}

void TF_Titulo_Receber_Novo_Detalhe::b_LocalClick(rtl::TObject*) {
    GuardaPesquisa(DBEdit11, "CODIGO_EMPRESA_LOCAL", Pesquisa(DBEdit11, PesquisaEmpresa(), 2, true));
}

void TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick(rtl::TObject*) {
    GuardaPesquisa(DBEdit12, "CODIGO_ESPECIE",
                   Pesquisa(DBEdit12,
                            {"SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"",
                             "  FROM KORVA_FIN.ESPECIE_TITULO", "  ORDER BY descricao"},
                            2, false));
}

void TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick(rtl::TObject*) {
    const rtl::Variant r = Pesquisa(DBEdit8,
                                    {"SELECT /*PRG #4050*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"",
                                     "  FROM KORVA_FIN.ESPECIE_COBRANCA", " WHERE DESCRICAO LIKE :wordsearch"},
                                    1, true);
    // Stored as a number.
    GuardaPesquisa(DBEdit8, "ID_ESPECIE_COBRANCA", r.IsNull() ? r : rtl::Variant(rd::Numero(r)));
}

void TF_Titulo_Receber_Novo_Detalhe::b_indiceClick(rtl::TObject*) {
    const bool foca = DBEdit13->CanFocus();
    const rtl::Variant r = Pesquisa(foca ? DBEdit13 : nullptr,
                                    {"SELECT /*PRG #4050*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\"",
                                     "  FROM KORVA_FIN.INDICE"},
                                    2, false);
    GuardaPesquisa(DBEdit13, "CODIGO_INDICE", r);
}

void TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick(rtl::TObject*) {
    GuardaPesquisa(DBEdit14, "CODIGO_CLIENTE_EMITENTE",
                   Pesquisa(DBEdit14,
                            {"SELECT /*PRG #4050*/ CLIENTE.RAZAO_SOCIAL \"Razão Social\", CLIENTE.CODIGO_CLIENTE \"Código\"",
                             "  FROM KORVA_FIN.CLIENTE CLIENTE, KORVA_VEN.V_ENTIDADE V",
                             " WHERE V.ID_ENTIDADE = CLIENTE.ID_ENTIDADE", "   AND CLIENTE.RAZAO_SOCIAL LIKE :wordsearch"},
                            2, true));
}

void TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick(rtl::TObject*) {
    if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
    std::string sql =
        "SELECT /*PRG #4050*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""
        " FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1";
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(rd::Numero(rd::Campo("CODIGO_EMPENHO")));
        if (!Q_ContaContabil->IsEmpty() && rd::Numero(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")) > 1) {
            // The account's key comes from the database as a number.
            const int64_t conta = int64_t(rd::Numero(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")));
            sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L"
                   " WHERE L.CODIGO_CONTA_CONTABIL = " +
                   std::to_string(conta) + ")";
        }
    }
    GuardaPesquisa(DBEdit15, "CODIGO_OBJETO_CUSTO", PesquisaGlobal5()->Open(sql, 2, 1, 3, pgWordSearch));
}

rtl::Variant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    const std::string filtro =
        nUtilizaEmpresaLocal == 1 ? std::string("   AND C.CODIGO_EMPRESA") + kEmpresaOuMatriz : std::string();
    return Pesquisa(nullptr,
                    {"SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\",",
                     "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"",
                     "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B",
                     " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA", "   AND B.CODIGO_BANCO = A.CODIGO_BANCO",
                     "   AND B.CODIGO_BANCO = :CODIGO_BANCO", "   AND C.NOME LIKE :WORDSEARCH", filtro},
                    colunaRetorno, true, rd::Campo("CODIGO_EMPRESA_LOCAL").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick(rtl::TObject*) {
    if (DBEdit17->CanFocus()) DBEdit17->SetFocus();
    const rtl::Variant chave = pesquisaContaCorrente(5);
    if (chave.IsNull()) return;
    if (!rd::Editando()) rd::Titulo().Edit();
    rd::Campo("SEQUENCIAL_CONTA_CORRENTE").SetValue(chave);
    rd::Campo("NUMERO_CONTA")
        .SetValue(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "NUMERO_CONTA", "sequencial_conta_corrente", "", chave));
    rd::Campo("NOME_CONTA_CORRENTE")
        .SetValue(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "NOME", "sequencial_conta_corrente", "", chave));
    PesquisarConta = false;
}

void TF_Titulo_Receber_Novo_Detalhe::CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3) return;
    const std::pair<vcl::TControl*, vcl::TSpeedButton*> pares[] = {
        {DBEdit2, b_cliente},   {edtCedente, btnCedente}, {DBEdit16, b_representante}, {DBEdit3, b_empenho},
        {DBEdit27, b_banco},    {DBEdit30, b_empresa},    {DBEdit11, b_Local},         {DBEdit12, B_Especie},
        {DBEdit8, b_Especie_Cobranca}, {DBEdit13, b_indice}, {DBEdit14, b_emitente}, {DBEdit15, b_objeto_custo},
        {DBEdit17, b_conta_corrente}};
    for (const auto& [campo, botao] : pares)
        if (campo == Sender && botao->Enabled()) {
            Key = 0;
            botao->Click();
            return;
        }
}

// ---- name lookups and entity checks ----------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::VerificaEntidade(const char* tabela, const char* chave, const rtl::Variant& codigo,
                                                      const std::string& mensagem) {
    // Read as text and converted: a code that matches nothing fails to convert.
    const std::string entidade = rtl::VarToStr(U_KORVA::RetornaCampo(tabela, "ID_ENTIDADE", chave, "", codigo));
    if (U_KORVA::EntidadeAtiva(rtl::StrToFloat(entidade)) == 0) RecusaCampo(mensagem, vcl::mtError);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (t.State() == db::dsBrowse || rd::SemValor(t.FieldByName("CODIGO_CLIENTE"))) return;
    const rtl::Variant codigo = t.FieldByName("CODIGO_CLIENTE").Value();
    t.FieldByName("RAZAO_SOCIAL_CLIENTE")
        .SetAsString(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "razao_social", "codigo_cliente", "", codigo)));
    VerificaEntidade("KORVA_FIN.CLIENTE", "codigo_cliente", codigo,
                     "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG #4050*/ CGC FROM KORVA_FIN.Cliente");
        q.SQL().Add("WHERE Codigo_Cliente = :cliente");
        q.ParamByName("cliente").SetAsInteger(int64_t(rd::Numero(codigo)));
        q.Open();
        Label32->SetCaption(q.IsEmpty() ? "" : q.FieldByName("CGC").AsString());
    }
    // The customer is its own assignor unless another was given.
    if (rd::Numero(t.FieldByName("CODIGO_CEDENTE")) == 0) {
        t.FieldByName("CODIGO_CEDENTE").SetValue(codigo);
        edtCedenteExit(edtCedente);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (t.State() == db::dsBrowse || rd::SemValor(t.FieldByName("CODIGO_CEDENTE"))) return;
    const rtl::Variant codigo = t.FieldByName("CODIGO_CEDENTE").Value();
    t.FieldByName("RAZAO_SOCIAL_CEDENTE")
        .SetAsString(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "razao_social", "codigo_cliente", "", codigo)));
    VerificaEntidade("KORVA_FIN.CLIENTE", "codigo_cliente", codigo,
                     "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit(rtl::TObject*) {
    if (!rd::Editando()) return;
    const rtl::Variant codigo = rd::Campo("CODIGO_REPRESENTANTE").Value();
    const std::string nome = rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_FIN.REPRESENTANTE", "razao_social", "codigo_representante", "", codigo));
    rd::Campo("RAZAO_SOCIAL_REPRESENTANTE").SetAsString(nome);
    if (!nome.empty())
        VerificaEntidade("KORVA_FIN.REPRESENTANTE", "codigo_representante", codigo,
                         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit(rtl::TObject*) {
    if (!rd::Editando()) return;
    const rtl::Variant codigo = rd::Campo("CODIGO_CLIENTE_EMITENTE").Value();
    const std::string nome =
        rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "razao_social", "codigo_cliente", "", codigo));
    rd::Campo("EMITENTE").SetAsString(nome);
    if (!nome.empty())
        VerificaEntidade("KORVA_FIN.CLIENTE", "codigo_cliente", codigo,
                         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(rtl::TObject*) {
    if (!rd::Editando()) return;
    rd::Campo("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                        rd::Campo("CODIGO_EMPRESA_LOCAL").Value()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(rtl::TObject*) {
    if (rd::Editando())
        rd::Campo("RAZAO_SOCIAL_EMPRESA")
            .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                            rd::Campo("CODIGO_EMPRESA").Value()));
    rd::Reabre(*Q_Parametro, {{"codigo_empresa", rd::Campo("CODIGO_EMPRESA").Value()}});
    if (!Q_Parametro->IsEmpty() && rd::Numero(Q_Parametro->FieldByName("OBRIGATORIO_OBJETO_CUSTO")) == 1)
        for (vcl::TControl* c :
             std::initializer_list<vcl::TControl*>{DBEdit15, Label_ObjetoCusto, b_objeto_custo, DBText_ObjetoCusto})
            c->SetVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit(rtl::TObject*) {
    if (!rd::Editando()) return;
    rd::Campo("DESCRICAO_ESPECIE_TITULO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                        rd::Campo("CODIGO_ESPECIE").Value()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(rtl::TObject*) {
    if (!rd::Editando() || rd::SemValor(rd::Campo("CODIGO_EMPENHO"))) return;
    const rtl::Variant codigo = rd::Campo("CODIGO_EMPENHO").Value();
    rd::Campo("DESCRICAO_EMPENHO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", codigo));
    if (plano_contas_unificado == 1) verifica_conta_contabil(rd::Numero(codigo));
    const std::string texto = rtl::Trim(rtl::VarToStr(codigo));
    if (plano_contas_unificado != 0) {
        rd::Linha c({"SELECT /*PRG #4050*/ KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) POSSUI_FILHO,",
                     "       E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO",
                     "  FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL CC", " WHERE E.CODIGO_EMPENHO = CC.CONTA",
                     "   AND E.CODIGO_EMPENHO = :codigo_empenho",
                     "   AND CC.CODIGO_EMPRESA IN (SELECT :codigo_empresa FROM DUAL UNION SELECT F.CODIGO_EMPRESA",
                     "         FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)"},
                    {{"codigo_empenho", rtl::Variant(texto)}, {"codigo_empresa", rd::Campo("CODIGO_EMPRESA").Value()}});
        if (c.Numero("POSSUI_FILHO") == 1)
            RecusaCampo("Não pode haver lançamentos para conta " + texto + " porque ela não é do Ultimo Nível", vcl::mtWarning,
                   DBEdit3);
        if (c.Numero("ATIVO") == 0) RecusaCampo("Conta Contábil Desativada!!", vcl::mtWarning, DBEdit3);
        if (c.Numero("TIPO_EMPENHO_FINANCEIRO") == 0)
            RecusaCampo("Conta Contábil não ativada para Financeiro!!", vcl::mtWarning, DBEdit3);
        return;
    }
    rd::Linha e({" Select /*PRG #4050*/ e.ativo, e.tipo_empenho_financeiro from korva_ger.empenho e ",
                 " Where e.codigo_empenho = :codigo_empenho "},
                {{"codigo_empenho", rtl::Variant(texto)}});
    if (e.Numero("ATIVO") == 0) RecusaCampo("Empenho Desativado!!", vcl::mtWarning, DBEdit3);
    if (e.Numero("TIPO_EMPENHO_FINANCEIRO") == 0) RecusaCampo("Empenho não ativado para Financeiro!!", vcl::mtWarning, DBEdit3);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(rtl::TObject*) {
    if (!rd::Editando() || rd::SemValor(rd::Campo("CODIGO_OBJETO_CUSTO"))) return;
    const rtl::Variant codigo = rd::Campo("CODIGO_OBJETO_CUSTO").Value();
    rd::Campo("DESCRICAO_OBJETO_CUSTO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", codigo));
    rd::Linha o({" select /*PRG #4050*/ ativo from korva_ger.objeto_custo ",
                 " where codigo_objeto_custo = :codigo_objeto_custo "},
                {{"codigo_objeto_custo", rtl::Variant(rtl::Trim(rtl::VarToStr(codigo)))}});
    if (o.Vazia() || o.Numero("ATIVO") == 0) RecusaCampo("Objeto de Custo Desativado!!", vcl::mtWarning, DBEdit15);
}

// ---- bank and account ------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(rtl::TObject*) { OldCodBanco = rd::Numero(rd::Campo("CODIGO_BANCO")); }

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(rtl::TObject*) {
    NewCodBanco = rd::Numero(rd::Campo("CODIGO_BANCO"));
    if (!rd::Editando() || rd::SemValor(rd::Campo("CODIGO_BANCO"))) return;
    rd::Campo("NOME_BANCO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", rd::Campo("CODIGO_BANCO").Value()));
    if (rd::Config("conta_corrente_titulo_receber") != 1 || NewCodBanco == OldCodBanco) return;
    // A bank just chosen brings its default account.
    const std::string filtro =
        nUtilizaEmpresaLocal == 1 ? std::string("   AND CC.CODIGO_EMPRESA") + kEmpresaOuMatriz : std::string();
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG #4050*/ CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA");
    q.SQL().Add("  FROM KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.BANCO B");
    q.SQL().Add(" WHERE CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE");
    q.SQL().Add("   AND B.CODIGO_BANCO = :CODIGO_BANCO");
    if (!filtro.empty()) q.SQL().Add(filtro);
    q.ParamByName("CODIGO_BANCO").SetValue(rd::Campo("CODIGO_BANCO").Value());
    if (!filtro.empty()) q.ParamByName("CODIGO_EMPRESA").SetValue(rd::Campo("CODIGO_EMPRESA").Value());
    q.Open();
    if (q.IsEmpty() || rd::SemValor(q.FieldByName("NUMERO_CONTA"))) return;
    rd::Campo("SEQUENCIAL_CONTA_CORRENTE").SetValue(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
    rd::Campo("NUMERO_CONTA").SetValue(q.FieldByName("NUMERO_CONTA").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change(rtl::TObject*) {
    if (rd::Editando()) PesquisarConta = true;
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) rd::Campo(c).Clear();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(rtl::TObject*) {
    if (!PesquisarConta) return;
    PesquisarConta = false;
    if (!rd::Editando()) return;
    db::TField& numero = rd::Campo("NUMERO_CONTA");
    if (rd::SemValor(numero)) {
        rd::Campo("SEQUENCIAL_CONTA_CORRENTE").Clear();
        rd::Campo("NOME_CONTA_CORRENTE").Clear();
        return;
    }
    try {
        const std::string conta = numero.AsString();
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG #4050*/ COUNT(1) QTDE                ");
        q.SQL().Add("  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A");
        q.SQL().Add(" WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA");
        q.SQL().Add("   AND A.CODIGO_BANCO = :CODIGO_BANCO");
        q.SQL().Add("   AND C.NUMERO_CONTA       IN (:CONTA)           ");
        if (nUtilizaEmpresaLocal == 1) q.SQL().Add(std::string("   AND C.CODIGO_EMPRESA") + kEmpresaOuMatriz);
        q.ParamByName("CODIGO_BANCO").SetValue(rd::Campo("CODIGO_BANCO").Value());
        q.ParamByName("CONTA").SetAsString(conta);
        if (nUtilizaEmpresaLocal == 1) q.ParamByName("CODIGO_EMPRESA").SetValue(rd::Campo("CODIGO_EMPRESA_LOCAL").Value());
        q.Open();
        if (rd::Numero(q.FieldByName("QTDE")) < 2) {
            // By number alone: the save's account check decides about the bank.
            rd::Campo("SEQUENCIAL_CONTA_CORRENTE")
                .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA",
                                                "", rtl::Variant(conta)));
            rd::Campo("NOME_CONTA_CORRENTE")
                .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", "", rtl::Variant(conta)));
            return;
        }
        vcl::MessageDlg("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                        "pesquisa a seguir!",
                        vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
        const rtl::Variant chave = pesquisaContaCorrente(5);
        rd::Campo("SEQUENCIAL_CONTA_CORRENTE").SetValue(chave);
        if (chave.IsNull()) {
            rd::Campo("NUMERO_CONTA").Clear();
            rd::Campo("NOME_CONTA_CORRENTE").Clear();
        }
    } catch (const std::exception&) {
        LimpaContaCorrente();
    }
}

// ---- collection species, currency, value ------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(rtl::TObject*) {
    if (!rd::Editando()) return;
    db::TField& especie = rd::Campo("ID_ESPECIE_COBRANCA");
    rd::Campo("DESCRICAO_ESPECIE_COBRANCA")
        .SetValue(rd::SemValor(especie)
                      ? rtl::Variant("< Todos >")
                      : U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "",
                                              especie.Value()));
    auto abreJurosBanco = [&] {
        rd::Habilitado(DBEdit27, true);
        b_banco->SetEnabled(true);
        rd::Habilitado(DBEdit6, true);
        rd::Habilitado(DBEdit5, true);
    };
    if (DedureDBRadioGroup1->ItemIndex() != rd::kDiversos) {
        abreJurosBanco();
    } else {
        rd::Linha e({"SELECT /*PRG #4050*/ tipo, codigo_banco, percentual_mora_diaria, multa ",
                     "  FROM KORVA_FIN.ESPECIE_COBRANCA", " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"},
                    {{"ID_ESPECIE_COBRANCA", especie.Value()}});
        LimpaContaCorrente();
        if (e.Texto("TIPO") != "CO") {
            abreJurosBanco();
            mora = 0;
            multa = 0;
        } else {
            // Bank collection: the species names the bank and its charges.
            rd::Campo("CODIGO_BANCO").SetValue(e["CODIGO_BANCO"]);
            DBEdit27Exit(DBEdit27);
            DBEdit27Enter(DBEdit27);
            rd::Habilitado(DBEdit27, false);
            b_banco->SetEnabled(false);
            mora = e.Numero("PERCENTUAL_MORA_DIARIA");
            multa = e.Numero("MULTA");
        }
    }
    if (PageControl1->OnChange) PageControl1->OnChange(PageControl1);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(rtl::TObject*) {
    AjustaCifras();
    db::TQuery& t = rd::Titulo();
    const rtl::Variant indice = t.FieldByName("CODIGO_INDICE").Value();
    if (rd::Editando()) {
        t.FieldByName("DESCRICAO_INDICE")
            .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice));
        const bool estrangeira = !rd::SemValor(indice) && ForaDaMoedaNacional(indice);
        if (estrangeira) {
            rd::Linha c({"SELECT /*PRG #4050*/ trunc(sysdate) || ' - R$ ' || "
                         "TO_CHAR(korva_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),'FM9999D00000') Cotacao_Dia From dual"},
                        {{"codigo_indice", indice}});
            t.FieldByName("COTACAO_DIA").SetValue(c["COTACAO_DIA"]);
        }
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{pnCotacaoDia, Label_CotacaoDia, DBText_CotacaoDia})
            c->SetVisible(estrangeira);
    }
    // The amounts follow the value's display format.
    auto* valor = dynamic_cast<db::TNumericField*>(t.FindField("VALOR"));
    if (!valor) return;
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(t.FindField(c))) f->DisplayFormat = valor->DisplayFormat;
    if (Q_Baixa->Active())
        if (auto* f = dynamic_cast<db::TNumericField*>(Q_Baixa->FindField("VALOR_RECEBIDO")))
            f->DisplayFormat = valor->DisplayFormat;
}

double TF_Titulo_Receber_Novo_Detalhe::RetornaValorIndice(const rtl::Variant& Indice) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT KORVA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL");
    q.ParamByName("INDICE").SetValue(Indice);
    q.ParamByName("DATA").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    q.Open();
    if (q.IsEmpty()) return 1;
    return rd::Numero(q.Fields(0).Value());
}

void TF_Titulo_Receber_Novo_Detalhe::RetornaCifraMoeda(std::string& Cifra, const rtl::Variant& CodigoMoeda) {
    rd::Linha c({"SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"}, {{"CODIGO_MOEDA", CodigoMoeda}});
    Cifra = c.Texto("CIFRA");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    const rtl::Variant indice = t.FieldByName("CODIGO_INDICE").Value();
    if (t.State() == db::dsInsert) {
        Q_Cotacao->Close();
        Q_Cotacao->Open();
        const double valor = rd::Numero(t.FieldByName("VALOR"));
        const double taxa = RetornaValorIndice(indice);
        if (rd::Numero(indice) != 1) {
            t.FieldByName("VALOR_ABERTO").SetAsFloat(valor * taxa);
            t.FieldByName("VALOR_TOTAL_CONVERTIDO").SetAsFloat(valor);
        }
        t.FieldByName("VALOR_CONVERTIDO").SetAsFloat(valor * taxa);
        t.FieldByName("VALOR_ATUALIZADO").SetAsFloat(valor * taxa);
        t.FieldByName("VALOR_CAMBIO").SetValue(Q_Cotacao->FieldByName("VALOR_CAMBIO").Value());
        t.FieldByName("COTACAO_HOJE").SetValue(Q_Cotacao->FieldByName("COTACAO_HOJE").Value());
    }
    if (ForaDaMoedaNacional(indice)) {
        ExibeMoedaEstrangeira(true);
        std::string cifra;
        RetornaCifraMoeda(cifra, indice);
        pMoedaEstrangeira->SetCaption(cifra);
    } else {
        ExibeMoedaEstrangeira(false);
    }
    if (DedureDBRadioGroup1->ItemIndex() != rd::kDiversos || !rd::Editando()) return;
    const double valor = rd::Numero(t.FieldByName("VALOR"));
    // Opposite rules: under METODO_C the daily interest is an amount and the
    // fine a percentage of the value; otherwise the other way round.
    if (mora != 0) {
        const bool metodoC = rd::ConfigTextoOuVazio("CALCULO_MORA") == "METODO_C";
        t.FieldByName("MORA_DIARIA").SetAsFloat(metodoC ? mora : valor * mora / 100);
        rd::Habilitado(DBEdit6, false);
    } else {
        rd::Habilitado(DBEdit6, true);
    }
    if (multa != 0) {
        const bool metodoC = rd::ConfigTextoOuVazio("CALCULO_MULTA") == "METODO_C";
        t.FieldByName("MULTA").SetAsFloat(metodoC ? valor * multa / 100 : multa);
        rd::Habilitado(DBEdit5, false);
    } else {
        rd::Habilitado(DBEdit5, true);
    }
}

// ---- discount, due date, gain and loss --------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter(rtl::TObject*) { rd::Escrita(DBDateEdit4, true); }

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(rtl::TObject*) {
    if (rd::Editando() && rd::SemValor(rd::Campo("DESCONTO"))) rd::Campo("DESCONTO").SetAsFloat(0);
    AjustaDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::DedureDBDateTimeEdit2Exit(rtl::TObject*) {
    if (!(rd::Inserindo() || gerou_parcela == 1) || !rd::Editando()) return;
    rd::Campo("DATA_VENCIMENTO").SetValue(rd::Campo("DATA_VENCIMENTO_ORIGINAL").Value());
    DedureDBDateTimeEdit3->SetEnabled(false);
    if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit(rtl::TObject*) {
    rd::Linha v({"SELECT /*PRG #4050*/ KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) *",
                 "       KORVA_FIN.VALOR_INDICE(:codigo_indice, T.DATA_VENCIMENTO) VALOR",
                 "  FROM KORVA_FIN.TITULO_RECEBER T", " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial"},
                {{"codigo_indice", rd::Campo("CODIGO_INDICE_LUCRO_PERDA").Value()},
                 {"sequencial", rd::Campo("CHAVE").Value()}});
    if (v.Vazia() || !rd::Editando()) return;
    rd::Campo("VALOR_LUCRO_PERDA").SetValue(v["VALOR"]);
}
