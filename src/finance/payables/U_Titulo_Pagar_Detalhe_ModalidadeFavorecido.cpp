// The payment modalities and the payee of the payable title: the list of
// how the title is paid, the wallet value that follows it, the defaults of
// a new modality and the rules a modality passes bank by bank before it is
// stored; the payee, a holder of one of the supplier's bank accounts.
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "misc/CheckDoc.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {

const char* const kInsereModalidade =
    "INSERT /*PRG #4044*/ INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (\n"
    "  ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, MODALIDADE_PAGAMENTO,\n"
    "       RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO,\n"
    "       CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,\n"
    "       CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, CAMPO_LIVRE,\n"
    "       FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, VALOR_DOCUMENTO, FATOR_VENCIMENTO,\n"
    "       CODIGO_BANCO, CODIGO_EMPRESA_LOCAL, DIGITO_CODIGO_BARRA, NOSSO_NUMERO, HORA_CONSULTA_SALDO,\n"
    "       CODIGO_BANCO_MODALIDADE, CODIGO_COMPENSACAO, ID_PARAMETRO_PAGAMENTO_INSS,\n"
    "       DESCRICAO_MODALIDADE, TIPO_CONTRIBUINTE, ID_CONTRIBUINTE, NOME_CONTRIBUINTE,\n"
    "       CODIGO_RECEITA_TRIBUTO, NUMERO_REFERENCIA_TRIBUTO, CODIGO_DIVIDA_ATIVA, INSCRICAO_ESTADUAL,\n"
    "       NUMERO_PARCELA_NOTIFICACAO, EXERCICIO, RENAVAM, UNIDADE_FEDERATIVA, CODIGO_MUNICIPIO, PLACA,\n"
    "       VALOR_RECEITA_BRUTA_ACUMULADA, PAGAMENTO_FGTS, ID_FGTS, NUMERO_LACRE_CONECT_SOCIAL,\n"
    "       DIGITO_LACRE_CONECT_SOCIAL, CODIGO_FILIAL, LINHA_DIGITAVEL_BOLETO, VALOR_HONORARIO,\n"
    "       CODIGO_INDICE, CODIGO_BARRA_BOLETO, VALOR_OUTRAS_ENTIDADES, ID_TIPO_CODBAR, NOVO_RENAVAM,\n"
    "       CODIGO_RASTREAMENTO, RECONHECIMENTO_DIVIDA, CODIGO_MOTIVO_ALEGACAO, MOEDA,\n"
    "       DATA_VENCIMENTO_BOLETO, DATA_PAGAMENTO_BOLETO, RAZAO_SOCIAL_PAGADOR, TIPO_PESSOA_PAGADOR,\n"
    "       CNPJ_CPF_PAGADOR, RAZAO_SOCIAL_SACADOR, TIPO_PESSOA_SACADOR, CNPJ_CPF_SACADOR, TIPO_CHAVE,\n"
    "       CHAVE_PIX, PIX_QRCODE, INDICATIVO_FORMA_PAGAMENTO, COMP_TIPO_SERVICO, FINALIDADE_TED\n"
    ") VALUES (\n"
    "  :ID_TITULO_PAGAR_MODALIDADE, :SEQUENCIAL_TITULO_PAGAR, :VALOR, :MODALIDADE_PAGAMENTO,\n"
    "       :RAZAO_SOCIAL_FAVORECIDO, :TIPO_PESSOA_FAVORECIDO, :CNPJ_CPF_FAVORECIDO,\n"
    "       :CODIGO_BANCO_FORNECEDOR, :CODIGO_AGENCIA_FORNECEDOR, :DIGITO_AGENCIA_FORNECEDOR,\n"
    "       :CONTA_CORRENTE_FORNECEDOR, :DIGITO_CONTA_FORNECEDOR, :TIPO_DOCUMENTO, :CAMPO_LIVRE,\n"
    "       :FINALIDADE_DOC, :TIPO_CONTA, :INSTRUCAO, :CARTEIRA, :VALOR_DOCUMENTO, :FATOR_VENCIMENTO,\n"
    "       :CODIGO_BANCO, :CODIGO_EMPRESA_LOCAL, :DIGITO_CODIGO_BARRA, :NOSSO_NUMERO,\n"
    "       :HORA_CONSULTA_SALDO, :CODIGO_BANCO_MODALIDADE, :CODIGO_COMPENSACAO,\n"
    "       :ID_PARAMETRO_PAGAMENTO_INSS, :DESCRICAO_MODALIDADE, :TIPO_CONTRIBUINTE, :ID_CONTRIBUINTE,\n"
    "       :NOME_CONTRIBUINTE, :CODIGO_RECEITA_TRIBUTO, :NUMERO_REFERENCIA_TRIBUTO,\n"
    "       :CODIGO_DIVIDA_ATIVA, :INSCRICAO_ESTADUAL, :NUMERO_PARCELA_NOTIFICACAO, :EXERCICIO,\n"
    "       :RENAVAM, :UNIDADE_FEDERATIVA, :CODIGO_MUNICIPIO, :PLACA, :VALOR_RECEITA_BRUTA_ACUMULADA,\n"
    "       :PAGAMENTO_FGTS, :ID_FGTS, :NUMERO_LACRE_CONECT_SOCIAL, :DIGITO_LACRE_CONECT_SOCIAL,\n"
    "       :CODIGO_FILIAL, :LINHA_DIGITAVEL_BOLETO, :VALOR_HONORARIO, :CODIGO_INDICE,\n"
    "       :CODIGO_BARRA_BOLETO, :VALOR_OUTRAS_ENTIDADES, :ID_TIPO_CODBAR, :NOVO_RENAVAM,\n"
    "       :CODIGO_RASTREAMENTO, :RECONHECIMENTO_DIVIDA, :CODIGO_MOTIVO_ALEGACAO, :MOEDA,\n"
    "       :DATA_VENCIMENTO_BOLETO, :DATA_PAGAMENTO_BOLETO, :RAZAO_SOCIAL_PAGADOR,\n"
    "       :TIPO_PESSOA_PAGADOR, :CNPJ_CPF_PAGADOR, :RAZAO_SOCIAL_SACADOR, :TIPO_PESSOA_SACADOR,\n"
    "       :CNPJ_CPF_SACADOR, :TIPO_CHAVE, :CHAVE_PIX, :PIX_QRCODE, :INDICATIVO_FORMA_PAGAMENTO,\n"
    "       :COMP_TIPO_SERVICO, :FINALIDADE_TED\n"
    ")\n";
const char* const kAlteraModalidade =
    "UPDATE /*PRG #4044*/ KORVA_FIN.TITULO_PAGAR_MODALIDADE SET\n"
    "  SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, VALOR = :VALOR,\n"
    "       MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO,\n"
    "       RAZAO_SOCIAL_FAVORECIDO = :RAZAO_SOCIAL_FAVORECIDO,\n"
    "       TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO,\n"
    "       CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO,\n"
    "       CODIGO_BANCO_FORNECEDOR = :CODIGO_BANCO_FORNECEDOR,\n"
    "       CODIGO_AGENCIA_FORNECEDOR = :CODIGO_AGENCIA_FORNECEDOR,\n"
    "       DIGITO_AGENCIA_FORNECEDOR = :DIGITO_AGENCIA_FORNECEDOR,\n"
    "       CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE_FORNECEDOR,\n"
    "       DIGITO_CONTA_FORNECEDOR = :DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO = :TIPO_DOCUMENTO,\n"
    "       CAMPO_LIVRE = :CAMPO_LIVRE, FINALIDADE_DOC = :FINALIDADE_DOC, TIPO_CONTA = :TIPO_CONTA,\n"
    "       INSTRUCAO = :INSTRUCAO, CARTEIRA = :CARTEIRA, VALOR_DOCUMENTO = :VALOR_DOCUMENTO,\n"
    "       FATOR_VENCIMENTO = :FATOR_VENCIMENTO, CODIGO_BANCO = :CODIGO_BANCO,\n"
    "       CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL, DIGITO_CODIGO_BARRA = :DIGITO_CODIGO_BARRA,\n"
    "       NOSSO_NUMERO = :NOSSO_NUMERO, HORA_CONSULTA_SALDO = :HORA_CONSULTA_SALDO,\n"
    "       CODIGO_BANCO_MODALIDADE = :CODIGO_BANCO_MODALIDADE,\n"
    "       CODIGO_COMPENSACAO = :CODIGO_COMPENSACAO,\n"
    "       ID_PARAMETRO_PAGAMENTO_INSS = :ID_PARAMETRO_PAGAMENTO_INSS,\n"
    "       DESCRICAO_MODALIDADE = :DESCRICAO_MODALIDADE, TIPO_CONTRIBUINTE = :TIPO_CONTRIBUINTE,\n"
    "       ID_CONTRIBUINTE = :ID_CONTRIBUINTE, NOME_CONTRIBUINTE = :NOME_CONTRIBUINTE,\n"
    "       CODIGO_RECEITA_TRIBUTO = :CODIGO_RECEITA_TRIBUTO,\n"
    "       NUMERO_REFERENCIA_TRIBUTO = :NUMERO_REFERENCIA_TRIBUTO,\n"
    "       CODIGO_DIVIDA_ATIVA = :CODIGO_DIVIDA_ATIVA, INSCRICAO_ESTADUAL = :INSCRICAO_ESTADUAL,\n"
    "       NUMERO_PARCELA_NOTIFICACAO = :NUMERO_PARCELA_NOTIFICACAO, EXERCICIO = :EXERCICIO,\n"
    "       RENAVAM = :RENAVAM, UNIDADE_FEDERATIVA = :UNIDADE_FEDERATIVA,\n"
    "       CODIGO_MUNICIPIO = :CODIGO_MUNICIPIO, PLACA = :PLACA,\n"
    "       VALOR_RECEITA_BRUTA_ACUMULADA = :VALOR_RECEITA_BRUTA_ACUMULADA,\n"
    "       PAGAMENTO_FGTS = :PAGAMENTO_FGTS, ID_FGTS = :ID_FGTS,\n"
    "       NUMERO_LACRE_CONECT_SOCIAL = :NUMERO_LACRE_CONECT_SOCIAL,\n"
    "       DIGITO_LACRE_CONECT_SOCIAL = :DIGITO_LACRE_CONECT_SOCIAL, CODIGO_FILIAL = :CODIGO_FILIAL,\n"
    "       LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL_BOLETO, VALOR_HONORARIO = :VALOR_HONORARIO,\n"
    "       CODIGO_INDICE = :CODIGO_INDICE, CODIGO_BARRA_BOLETO = :CODIGO_BARRA_BOLETO,\n"
    "       VALOR_OUTRAS_ENTIDADES = :VALOR_OUTRAS_ENTIDADES, ID_TIPO_CODBAR = :ID_TIPO_CODBAR,\n"
    "       NOVO_RENAVAM = :NOVO_RENAVAM, CODIGO_RASTREAMENTO = :CODIGO_RASTREAMENTO,\n"
    "       RECONHECIMENTO_DIVIDA = :RECONHECIMENTO_DIVIDA,\n"
    "       CODIGO_MOTIVO_ALEGACAO = :CODIGO_MOTIVO_ALEGACAO, MOEDA = :MOEDA,\n"
    "       DATA_VENCIMENTO_BOLETO = :DATA_VENCIMENTO_BOLETO,\n"
    "       DATA_PAGAMENTO_BOLETO = :DATA_PAGAMENTO_BOLETO,\n"
    "       RAZAO_SOCIAL_PAGADOR = :RAZAO_SOCIAL_PAGADOR, TIPO_PESSOA_PAGADOR = :TIPO_PESSOA_PAGADOR,\n"
    "       CNPJ_CPF_PAGADOR = :CNPJ_CPF_PAGADOR, RAZAO_SOCIAL_SACADOR = :RAZAO_SOCIAL_SACADOR,\n"
    "       TIPO_PESSOA_SACADOR = :TIPO_PESSOA_SACADOR, CNPJ_CPF_SACADOR = :CNPJ_CPF_SACADOR,\n"
    "       TIPO_CHAVE = :TIPO_CHAVE, CHAVE_PIX = :CHAVE_PIX, PIX_QRCODE = :PIX_QRCODE,\n"
    "       INDICATIVO_FORMA_PAGAMENTO = :INDICATIVO_FORMA_PAGAMENTO,\n"
    "       COMP_TIPO_SERVICO = :COMP_TIPO_SERVICO, FINALIDADE_TED = :FINALIDADE_TED\n"
    " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE\n";

double Centavos(double v) { return rtl::RoundTo(v, -2); }
std::string TextoCentavos(const rtl::Variant& v) { return rtl::FormatFloat("0.00", Num(v)); }
std::string Texto(const db::TDataSet& d, const char* c) { return rtl::Trim(d.FieldByName(c).AsString()); }
int Codigo(const db::TDataSet& d, const char* c) { return rtl::StrToIntDef(Texto(d, c), -1); }
bool Vazio(const db::TDataSet& d, const char* c) { return Texto(d, c).empty(); }

}  // namespace

void TF_Titulo_Pagar_Detalhe::MontaAbaModalidade() {
    using Self = TF_Titulo_Pagar_Detalhe;
    for (const char* l : {
             "SELECT /*PRG #4044*/ M.ID_TITULO_PAGAR_MODALIDADE, M.SEQUENCIAL_TITULO_PAGAR, M.VALOR, M.MODALIDADE_PAGAMENTO,",
             "       M.RAZAO_SOCIAL_FAVORECIDO, NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO,",
             "       M.CNPJ_CPF_FAVORECIDO,",
             "       NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CCE.CODIGO_BANCO)) CODIGO_BANCO_FORNECEDOR,",
             // The supplier keeps agency and account as numbers, the entity's
             // account as text: read as text, so the entity's is taken as typed.
             "       NVL(TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR), NVL(TO_CHAR(F.CODIGO_AGENCIA), CCE.AGENCIA)) CODIGO_AGENCIA_FORNECEDOR,",
             "       NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CCE.DIGITO_AGENCIA)) DIGITO_AGENCIA_FORNECEDOR,",
             "       NVL(TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR), NVL(TO_CHAR(F.CONTA_CORRENTE_FORNECEDOR), CCE.CONTA)) CONTA_CORRENTE_FORNECEDOR,",
             "       NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CCE.DIGITO_CONTA)) DIGITO_CONTA_FORNECEDOR,",
             "       M.TIPO_DOCUMENTO, M.CAMPO_LIVRE, M.FINALIDADE_DOC, M.TIPO_CONTA, M.INSTRUCAO, M.CARTEIRA, M.VALOR_DOCUMENTO,",
             "       M.FATOR_VENCIMENTO, M.CODIGO_BANCO, M.CODIGO_EMPRESA_LOCAL, M.DIGITO_CODIGO_BARRA, M.NOSSO_NUMERO,",
             "       M.HORA_CONSULTA_SALDO, M.CODIGO_BANCO_MODALIDADE, M.CODIGO_COMPENSACAO, M.ID_PARAMETRO_PAGAMENTO_INSS,",
             "       M.DESCRICAO_MODALIDADE, M.TIPO_CONTRIBUINTE, M.ID_CONTRIBUINTE, M.NOME_CONTRIBUINTE,",
             "       M.CODIGO_RECEITA_TRIBUTO, M.NUMERO_REFERENCIA_TRIBUTO, M.CODIGO_DIVIDA_ATIVA, M.INSCRICAO_ESTADUAL,",
             "       M.NUMERO_PARCELA_NOTIFICACAO, M.EXERCICIO, M.RENAVAM, M.UNIDADE_FEDERATIVA, M.CODIGO_MUNICIPIO, M.PLACA,",
             "       M.VALOR_RECEITA_BRUTA_ACUMULADA, M.PAGAMENTO_FGTS, M.ID_FGTS, M.NUMERO_LACRE_CONECT_SOCIAL,",
             "       M.DIGITO_LACRE_CONECT_SOCIAL, M.CODIGO_FILIAL, M.LINHA_DIGITAVEL_BOLETO, M.VALOR_HONORARIO, M.CODIGO_INDICE,",
             "       M.CODIGO_BARRA_BOLETO, M.VALOR_OUTRAS_ENTIDADES, M.ID_TIPO_CODBAR, M.NOVO_RENAVAM, M.CODIGO_RASTREAMENTO,",
             "       M.RECONHECIMENTO_DIVIDA, M.CODIGO_MOTIVO_ALEGACAO, M.MOEDA, M.DATA_VENCIMENTO_BOLETO,",
             "       M.DATA_PAGAMENTO_BOLETO, M.RAZAO_SOCIAL_PAGADOR, M.TIPO_PESSOA_PAGADOR, M.CNPJ_CPF_PAGADOR,",
             "       M.RAZAO_SOCIAL_SACADOR, M.TIPO_PESSOA_SACADOR, M.CNPJ_CPF_SACADOR,",
             "       NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) TIPO_CHAVE, NVL(M.CHAVE_PIX, F.CHAVE_PIX) CHAVE_PIX, M.PIX_QRCODE,",
             "       M.INDICATIVO_FORMA_PAGAMENTO, M.COMP_TIPO_SERVICO, M.FINALIDADE_TED,",
             "       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,",
             "       PI.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,",
             "       (SELECT NVL(SUM(X.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X",
             "         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,",
             "       (SELECT NVL(SUM(X.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X",
             "         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1",
             "               FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I",
             "              WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O'))",
             "       VALOR_TOTAL_LIQUIDADO,",
             "       (SELECT NVL(SUM(X.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X",
             "         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1",
             "               FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I",
             "              WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R'))",
             "       VALOR_TOTAL_REJEITADO,",
             "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,",
             "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,",
             "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,",
             "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4",
             "  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F,",
             "       KORVA_FIN.BANCO BC, KORVA_FIN.BANCO BM, KORVA_RH.PARAMETRO_PAGAMENTO_INSS PI,",
             // One active account per entity: two would list every modality twice.
             kContaAtivaEntidade,
             " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
             "   AND T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR",
             "   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR",
             "   AND CCE.ID_ENTIDADE (+) = F.ID_ENTIDADE",
             "   AND BC.CODIGO_BANCO (+) = M.CODIGO_BANCO_FORNECEDOR",
             "   AND BM.CODIGO_BANCO (+) = M.CODIGO_BANCO_MODALIDADE",
             "   AND PI.ID_PARAMETRO_PAGAMENTO_INSS (+) = M.ID_PARAMETRO_PAGAMENTO_INSS",
             " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE"})
        Q_Titulo_Modalidade->SQL().Add(l);
    Upd_Titulo_Modalidade->InsertSQL().SetText(kInsereModalidade);
    Upd_Titulo_Modalidade->ModifySQL().SetText(kAlteraModalidade);
    Upd_Titulo_Modalidade->DeleteSQL().SetText(
        "DELETE /*PRG #4044*/ FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = "
        ":OLD_ID_TITULO_PAGAR_MODALIDADE");
    for (const char* l : {"SELECT /*PRG #4044*/",
                          "       NVL(SUM(M.VALOR), 0) - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I",
                          "           WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')",
                          "           THEN M.VALOR ELSE 0 END), 0) VALOR_TOTAL,",
                          "       NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P",
                          "           WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)",
                          "           THEN M.VALOR ELSE 0 END), 0) VALOR_MODALIDADE_BAIXADA",
                          "  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M",
                          " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"})
        Q_Total_Modalidade->SQL().Add(l);
    const char* colunas[][2] = {{"Banco", "CODIGO_BANCO_MODALIDADE"},
                                {"Modalidade", "MODALIDADE_PAGAMENTO"},
                                {"Descrição", "DESCRICAO_MODALIDADE"},
                                {"Valor", "VALOR"},
                                {"Banco Fornecedor", "CODIGO_BANCO_FORNECEDOR"},
                                {"Agencia Fornecedor", "CODIGO_AGENCIA_FORNECEDOR"},
                                {"Dígito", "DIGITO_AGENCIA_FORNECEDOR"},
                                {"CC Fornecedor", "CONTA_CORRENTE_FORNECEDOR"},
                                {"Dígito", "DIGITO_CONTA_FORNECEDOR"}};
    for (auto& c : colunas) {
        vcl::TColumn* col = DBGrid3->Columns.Add();
        col->FieldName = c[1];
        col->Title.SetCaption(c[0]);
    }
    Q_Titulo_Modalidade->AfterOpen = rtl::Bind(this, &Self::Q_Titulo_ModalidadeAfterOpen);
    Q_Titulo_Modalidade->AfterInsert = rtl::Bind(this, &Self::Q_Titulo_ModalidadeAfterInsert);
    Q_Titulo_Modalidade->BeforePost = rtl::Bind(this, &Self::Q_Titulo_ModalidadeBeforePost);
    SpeedButton1->OnClick = rtl::Bind(this, &Self::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    SpeedButton3->OnClick = rtl::Bind(this, &Self::SpeedButton3Click);
    PopupMenu3 = MenuDosBotoes(
        this, "PopupMenu3",
        {{&MenuItem1, "MenuItem1", SpeedButton1->Caption(), vcl::ShortCut(vcl::VK_INSERT, {}), SpeedButton1},
         {&MenuItem2, "MenuItem2", SpeedButton2->Caption(), vcl::ShortCut(vcl::VK_RETURN, {}), SpeedButton2},
         {&MenuItem3, "MenuItem3", SpeedButton3->Caption(), vcl::ShortCut(vcl::VK_DELETE, {vcl::ssCtrl}), SpeedButton3}});
    DBGrid3->PopupMenu = PopupMenu3;
    DBGrid3->OnDblClick = [this](rtl::TObject* s) {
        if (SpeedButton2->Enabled()) SpeedButton2Click(s);
    };
    edtFavorecido->OnExit = rtl::Bind(this, &Self::edtFavorecidoExit);
    edtFavorecido->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        if (Key == vcl::VK_F3 && btnFavorecido->Enabled()) btnFavorecidoClick(btnFavorecido);
    };
    btnFavorecido->OnClick = rtl::Bind(this, &Self::btnFavorecidoClick);
    const char* favorecido[][3] = {{"txtFavorecido", "RAZAO_FAVORECIDO", "Razão Social"},
                                   {"txtCNPJ", "CGC_FAVORECIDO", ""},
                                   {"txtBanco", "BANCO_FAV", "Banco"},
                                   {"txtAgencia", "CODIGO_AGENCIA_FAV", "Agência"},
                                   {"txtConta", "CONTA_CORRENTE_FAV", "Conta"}};
    int y = 44;
    for (auto& f : favorecido) {
        if (*f[2]) vcl::Make<vcl::TLabel>(this, tbFavorecido, std::string("lbl_") + f[0]).Caption(f[2]).Pos(8, y);
        vcl::TDBText* t = vcl::Make<vcl::TDBText>(this, tbFavorecido, f[0]).Bounds(100, y, 300, 17);
        t->SetDataSource(F_Titulo_Pagar ? F_Titulo_Pagar->DS_TituloPagar : nullptr);
        t->SetDataField(f[1]);
        y += 22;
    }
    lblCNPJ->Top = 66;
}

// ---- the list and the wallet value ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreModalidades() {
    const rtl::Variant chave = Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    for (db::TQuery* q : {Q_Titulo_Modalidade, Q_Total_Modalidade}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
        q->Open();
    }
}

double TF_Titulo_Pagar_Detalhe::liquidoParaModalidades() {
    const oraemu::Decimal liquido = U_Geral::Exato(calculaValorLiquidoTitulo()) - U_Geral::Exato(totalPagoSemModalidade());
    // The history's own list again: the total above filtered it.
    Q_Baixa->Close();
    Q_Baixa->SQL().SetText(sql_baixa.empty() ? Q_Baixa->SQL().Text() : sql_baixa);
    Vincula(*Q_Baixa, {{"sequencial", Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()},
                       {"HOJE", rtl::Variant(rtl::DateOf(U_KORVA::RetornaDataServidor()))}});
    Q_Baixa->Open();
    return liquido.ToDouble();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::TDataSet& m) {
    Formata(m, {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"},
            "##,###,##0.00");
    if (!MainTable || !Titulo().Active() || Titulo().IsEmpty()) return;
    db::TQuery& t = Titulo();
    // In exact decimal: binary sums leave a remainder of 1e-16 where nothing
    // is left to place, and "Ad&iciona" would stay enabled.
    const oraemu::Decimal liquido = U_Geral::Exato(liquidoParaModalidades());
    const bool vazia = m.IsEmpty();
    const oraemu::Decimal lancado =
        vazia ? oraemu::Decimal()
              : U_Geral::Exato(Num(m.FieldByName("VALOR_TOTAL_LANCADO").Value())) -
                    U_Geral::Exato(Num(m.FieldByName("VALOR_TOTAL_REJEITADO").Value()));
    const oraemu::Decimal disponivel = liquido - lancado;
    // Without update rights "Adiciona" stays grey as the read-only screen
    // shows it, and the wallet value is shown, never saved.
    if (disponivel.Sign() <= 0 || NO_Update)
        SpeedButton1->SetEnabled(false);
    else if (!v_nota_entrada_fechado)
        SpeedButton1->SetEnabled(true);
    if (t.FieldByName("DATA_BAIXA").IsNull() && (vazia || liquido.Sign() > 0)) {
        if (!Editando()) t.Edit();
        const oraemu::Decimal carteira = vazia ? liquido : disponivel;
        t.FieldByName("VALOR_CARTEIRA").SetAsFloat(carteira.Sign() > 0 ? carteira.ToDouble() : 0.0);
        Calcula_Valor_Liquido();
        if (t.State() == db::dsEdit && !NO_Update) {
            if (vazia && F_Titulo_Pagar) F_Titulo_Pagar->v_atualiza_modalidade = true;
            try {
                if (Devolucao())
                    Gravar(MainTable);
                else
                    Grava();
            } catch (...) {
                if (F_Titulo_Pagar) F_Titulo_Pagar->v_atualiza_modalidade = false;
                throw;
            }
            if (F_Titulo_Pagar) F_Titulo_Pagar->v_atualiza_modalidade = false;
            if (!Editando()) t.Edit();
        }
    }
    // The payee stays as it is once a modality names its account.
    edtFavorecido->SetEnabled(vazia);
    btnFavorecido->SetEnabled(vazia);
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::TDataSet& m) {
    db::TQuery& t = Titulo();
    m.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    m.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
    m.FieldByName("DESCRICAO_MODALIDADE").SetAsString("Crédito Conta Corrente");
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"}) m.FieldByName(c).SetAsFloat(0);
    m.FieldByName("CODIGO_INDICE").SetAsInteger(1);
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Total_Modalidade->Open();
    m.FieldByName("VALOR").SetAsFloat(Num(t.FieldByName("VALOR_ATUALIZADO").Value()) -
                                      (Num(Q_Total_Modalidade->FieldByName("VALOR_TOTAL").Value()) -
                                       Num(Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA").Value())));
    // A supplier without an account type has a current account.
    const rtl::Variant tipo = Valor({"SELECT /*PRG #4044*/ TIPO_CONTA FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :C"},
                                    {{"C", t.FieldByName("CODIGO_FORNECEDOR").Value()}});
    m.FieldByName("TIPO_CONTA").SetAsString(!tipo.IsNullOrEmpty() && rtl::Trim(tipo.AsString()) == "2" ? "2" : "1");
}

// ---- the rules of a modality ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::validaCnpjCpfFavorecido(db::TDataSet& m) {
    if (Configuracao("validar_cnpj_cpf") != "1") return;
    const std::string numero = Texto(m, "CNPJ_CPF_FAVORECIDO");
    if (Vazio(m, "RAZAO_SOCIAL_FAVORECIDO") && numero.empty()) return;
    if (Texto(m, "TIPO_PESSOA_FAVORECIDO") == "J") {
        if (!misc::CNPJValido(numero) || numero.empty()) Erro("CNPJ do Favorecido inválido !");
    } else {
        if (!misc::CPFValido(numero) || numero.empty()) Erro("CPF do Favorecido inválido !");
    }
}

void TF_Titulo_Pagar_Detalhe::RegrasPix(db::TDataSet& m, int banco) {
    const int modalidade = Codigo(m, "MODALIDADE_PAGAMENTO");
    auto tipoConta = [&] {
        const std::string t = Texto(m, "TIPO_CONTA");
        if (t == "1" || t == "2") m.FieldByName("TIPO_CONTA").SetAsString("0" + t);
    };
    auto exige = [&](std::initializer_list<const char*> campos, const std::string& texto) {
        for (const char* c : campos)
            if (Vazio(m, c)) Advertencia(texto + "\r\nFavor Verificar!");
    };
    if (modalidade == 45) {
        auto formatos = [&] {
            const std::string tipo = Texto(m, "TIPO_CHAVE");
            const std::string chave = Texto(m, "CHAVE_PIX");
            if (!m.FieldByName("TIPO_CHAVE").IsNull() && chave.empty())
                Advertencia("O tipo de chave está marcado, necessário informar a chave pix.");
            if (tipo == "02" && chave.find('@') == std::string::npos)
                Erro("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
            if (tipo == "03" && chave.size() != 14 && chave.size() != 11)
                Erro("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
        };
        if (banco == 341) tipoConta();
        formatos();
        if (banco == 237) {
            tipoConta();
            exige({"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"},
                  "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45.");
        } else {
            exige({"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"},
                  "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.");
        }
    } else if (modalidade == 47) {
        tipoConta();
        if (banco == 237)
            exige({"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"},
                  "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.");
        else
            exige({"PIX_QRCODE", "FINALIDADE_DOC"},
                  "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.");
    }
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::TDataSet& m) {
    db::TQuery& t = Titulo();
    const int banco = Codigo(m, "CODIGO_BANCO_MODALIDADE");
    const int modalidade = Codigo(m, "MODALIDADE_PAGAMENTO");
    auto entre = [&](int a, int b) { return modalidade >= a && modalidade <= b; };
    // 1, 2
    switch (banco) {
        case 237:
            if (modalidade == 45 || modalidade == 47) RegrasPix(m, banco);
            validaCnpjCpfFavorecido(m);
            break;
        case 399:
            if (Texto(m, "FINALIDADE_DOC") != "22") validaCnpjCpfFavorecido(m);
            break;
        case 1:
            if (!(modalidade == 11 || entre(16, 18) || entre(21, 24))) validaCnpjCpfFavorecido(m);
            break;
        case 275:
            if (!(entre(16, 18) || entre(22, 27))) validaCnpjCpfFavorecido(m);
            break;
        case 409:
            if (!entre(5, 7)) validaCnpjCpfFavorecido(m);
            break;
        case 341:
            if (!(entre(16, 19) || modalidade == 22 || modalidade == 25 || modalidade == 27 || modalidade == 28))
                validaCnpjCpfFavorecido(m);
            if (modalidade == 45 || modalidade == 47) RegrasPix(m, banco);
            break;
        default:
            break;
    }
    // 3: the slip-field grid into the row; the modalities together never
    // pay more than the title. The paid ones stay in the total, as what was
    // paid outside them comes off the net value: the net value itself is
    // never reduced by payments, and the list's "available" counts the same.
    F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Total_Modalidade->Open();
    // A settled title pays nothing more (its net value today is 0): its
    // modalities, only edited by then, are held to its value as stored.
    const bool quitado = !t.FieldByName("DATA_BAIXA").IsNull();
    double total = Num(Q_Total_Modalidade->FieldByName("VALOR_TOTAL").Value());
    if (quitado) total -= Num(Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA").Value());
    if (m.State() == db::dsEdit) total -= Num(m.FieldByName("VALOR").OldValue());
    total += Num(m.FieldByName("VALOR").Value());
    const double limite = quitado ? Num(t.FieldByName("VALOR_LIQUIDO").Value()) : liquidoParaModalidades();
    if (Centavos(limite) < Centavos(total)) {
        Foca(F_Titulo_Pagar_Detalhe_Modalidade->CaixaValor());
        Advertencia("O valor a pagar não pode ser maior que o valor do título!");
    }
    // 4: the slip against the title's amounts as their cents are written,
    // half away from zero (a title updated to 100.125 is paid by a slip of
    // 100.13), not as the even rounding of the total above.
    const std::string documento = TextoCentavos(m.FieldByName("VALOR_DOCUMENTO").Value());
    if (Codigo(m, "CODIGO_BANCO_FORNECEDOR") != 33 && rtl::StrToFloat(documento) > 0 &&
        TextoCentavos(t.FieldByName("VALOR").Value()) != documento &&
        TextoCentavos(t.FieldByName("VALOR_ABERTO").Value()) != documento &&
        TextoCentavos(t.FieldByName("VALOR_ATUALIZADO").Value()) != documento) {
        Foca(F_Titulo_Pagar_Detalhe_Modalidade->DBComboBox1);
        Advertencia("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!");
    }
    // 5
    if (Codigo(m, "CODIGO_BANCO_FORNECEDOR") == 237 && Texto(m, "MODALIDADE_PAGAMENTO") == "31") {
        const std::string conta = Texto(m, "CONTA_CORRENTE_FORNECEDOR");
        if (conta.find_first_of(".-") != std::string::npos)
            Advertencia("Atenção! A Conta Corrente informada(" + conta +
                        ") possui caracteres especiais. Verifique o cadastro de Entidades!");
        m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString(U_Geral::DigitoContaBradesco(Texto(m, "CODIGO_AGENCIA_FORNECEDOR")));
        m.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString(U_Geral::DigitoContaBradesco(conta));
    }
    // 6
    if (m.FieldByName("CODIGO_BANCO_MODALIDADE").IsNull()) Erro("É necessário informar o Banco! ");
    // 7
    const std::string mod = Texto(m, "MODALIDADE_PAGAMENTO");
    const bool mesmoBanco = Codigo(m, "CODIGO_BANCO_FORNECEDOR") == banco;
    if (banco == 399) {
        if ((mod == "01" || mod == "02" || mod == "05" || mod == "07" || mod == "34" || mod == "30") && !mesmoBanco)
            Advertencia("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
        if ((mod == "03" || mod == "31") && mesmoBanco)
            Advertencia("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
    } else if (banco == 409 && (mod == "02" || mod == "03" || mod == "04") && Codigo(m, "CODIGO_BANCO_FORNECEDOR") != 409) {
        Advertencia("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");
    }
    // 8
    auto boleto = [&] {
        if (Vazio(m, "CODIGO_BARRA_BOLETO"))
            Erro("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
        if (m.FieldByName("DATA_VENCIMENTO_BOLETO").IsNull() || m.FieldByName("DATA_VENCIMENTO_BOLETO").AsFloat() == 0)
            Erro("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
        if (m.FieldByName("DATA_PAGAMENTO_BOLETO").IsNull() || m.FieldByName("DATA_PAGAMENTO_BOLETO").AsFloat() == 0)
            Erro("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
    };
    auto bancoDoBoleto = [&] {
        if (m.FieldByName("CODIGO_BANCO").IsNull()) m.FieldByName("CODIGO_BANCO").SetValue(m.FieldByName("CODIGO_BANCO_MODALIDADE").Value());
    };
    if (banco == 33 && mod != "11" && mod != "30" && mod != "31") m.FieldByName("CODIGO_BARRA_BOLETO").Clear();
    // The layout the dialog holds: the record's, or the paying bank's after its exit.
    if (banco == 237 && F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor == "CNAB 240") {
        bancoDoBoleto();
        if (mod == "11") boleto();
    }
    if (banco == 756) {
        validaCnpjCpfFavorecido(m);
        bancoDoBoleto();
        if (mod == "11") boleto();
        if (mod != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
                m.FieldByName(c).Clear();
    }
}

// ---- the commands -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(rtl::TObject*) {
    db::TQuery& t = Titulo();
    if (SpeedButton1->Enabled() && Editando()) {
        if (Devolucao()) {
            Gravar(MainTable);
            Q_Titulo_Modalidade->Insert();
            F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
        } else {
            Grava();
            if (!Editando()) t.Edit();
            F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(Q_Titulo_Modalidade);
        }
    }
    if (!v_nota_entrada_fechado && !Editando()) t.Edit();
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(rtl::TObject*) {
    db::TQuery& t = Titulo();
    if (Devolucao()) {
        if (Inserindo()) Gravar(MainTable);
        if (!Q_Titulo_Modalidade->IsEmpty()) Q_Titulo_Modalidade->Edit();
        F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
    } else {
        if (Inserindo()) {
            Grava();
            if (!Editando()) t.Edit();
        }
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(Q_Titulo_Modalidade);
    }
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(rtl::TObject*) {
    if (!SpeedButton3->Enabled() || Q_Titulo_Modalidade->IsEmpty()) return;
    if (Devolucao()) {
        Q_Titulo_Modalidade->Delete();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
        ReabreModalidades();
    }
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->Open();
}

// ---- the payee ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ExibeTipoFavorecido(const std::string& TipoPessoa) {
    lblCNPJ->SetCaption(TipoPessoa == "J" ? "CNPJ" : "CPF");
    Q_Aux->Close();
    Q_Aux->ParamByName("TIPO_ENTIDADE").SetAsString(TipoPessoa);
    Q_Aux->Open();
    if (MainTable && Titulo().Active())
        if (db::TField* f = Titulo().FindField("CGC_FAVORECIDO")) f->EditMask = Q_Aux->FieldByName("MASCARA").AsString();
}

void TF_Titulo_Pagar_Detalhe::LimpaFavorecido(bool conta) {
    db::TQuery& t = Titulo();
    for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
        t.FieldByName(c).Clear();
    if (!conta) return;
    for (const char* c : {"CODIGO_FAVORECIDO", "CODIGO_BANCO_FAVORECIDO_CCE", "TIPO_PESSOA_FAVORECIDO_CCE",
                          "CONTA_FAVORECIDO_CCE", "DIGITO_CONTA_FAVORECIDO_CCE", "AGENCIA_FAVORECIDO_CCE",
                          "DIGITO_AGENCIA_CCE"})
        t.FieldByName(c).Clear();
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    const rtl::Variant codigo = t.FieldByName("CODIGO_FAVORECIDO").Value();
    if (Num(codigo) == 0) return;
    // Only a holder of one of the supplier's bank accounts may be the payee.
    auto r = Abre({"SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,",
                   "       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO",
                   "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2,",
                   "       KORVA_FIN.BANCO B",
                   " WHERE F.CODIGO_FORNECEDOR = :FAVORECIDO AND B.CODIGO_BANCO = CCE.CODIGO_BANCO",
                   "   AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE",
                   "   AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE AND F2.CODIGO_FORNECEDOR = :FORNECEDOR"},
                  {{"FAVORECIDO", codigo}, {"FORNECEDOR", t.FieldByName("CODIGO_FORNECEDOR").Value()}});
    if (!Editando()) t.Edit();
    if (r->IsEmpty()) {
        LimpaFavorecido(false);
        if (edtFavorecido->CanFocus()) edtFavorecido->SetFocus();
        Advertencia("Favorecido inválido, ou não ativo no Sistema!");
    }
    auto s = [&](const char* c) { return r->FieldByName(c).AsString(); };
    t.FieldByName("RAZAO_FAVORECIDO").SetAsString(s("RAZAO_SOCIAL"));
    t.FieldByName("CGC_FAVORECIDO").SetAsString(s("CGC"));
    t.FieldByName("BANCO_FAV").SetAsString(s("CODIGO_BANCO") + "-" + s("NOME_BANCO"));
    t.FieldByName("CODIGO_AGENCIA_FAV").SetAsString(s("AGENCIA") + "-" + s("DIGITO_AGENCIA"));
    t.FieldByName("CONTA_CORRENTE_FAV").SetAsString(s("CONTA") + "-" + s("DIGITO_CONTA"));
    t.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE").SetValue(r->FieldByName("CODIGO_BANCO").Value());
    t.FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").SetValue(r->FieldByName("TIPO_PESSOA_FAVORECIDO").Value());
    t.FieldByName("CONTA_FAVORECIDO_CCE").SetValue(r->FieldByName("CONTA").Value());
    t.FieldByName("DIGITO_CONTA_FAVORECIDO_CCE").SetValue(r->FieldByName("DIGITO_CONTA").Value());
    t.FieldByName("AGENCIA_FAVORECIDO_CCE").SetValue(r->FieldByName("AGENCIA").Value());
    t.FieldByName("DIGITO_AGENCIA_CCE").SetValue(r->FieldByName("DIGITO_AGENCIA").Value());
    ExibeTipoFavorecido(s("TIPO_PESSOA_FAVORECIDO"));
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(rtl::TObject*) {
    db::TQuery& t = Titulo();
    if (Num(t.FieldByName("CODIGO_FORNECEDOR").Value()) == 0) Erro("Informe o Fornecedor!");
    if (edtFavorecido->CanFocus()) edtFavorecido->SetFocus();
    const std::string fornecedor = rtl::FormatFloat("0", Num(t.FieldByName("CODIGO_FORNECEDOR").Value()));
    const rtl::Variant codigo = PesquisaGlobal5()->Open(
        "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
        " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\","
        " F.CGC \"CNPJ\""
        " FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2"
        " WHERE F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE"
        " AND F2.CODIGO_FORNECEDOR = " + fornecedor,
        1, 2, 3, pgWordSearch);
    if (codigo.IsNullOrEmpty()) return;
    if (!Editando()) t.Edit();
    t.FieldByName("CODIGO_FAVORECIDO").SetValue(codigo);
    edtFavorecidoExit(edtFavorecido);
}
