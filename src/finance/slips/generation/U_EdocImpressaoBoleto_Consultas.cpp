// The queries of a title's slip: the title slip query in its two variants,
// with the switchable selection blocks, and the company, financial, payee,
// agency, observation, collection and e-mail queries.
#include <string>

#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/TituloAberto.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using vcl::Make;

namespace {

// The account of a title: its own when it names one, else the bank's default.
std::string Conta(const std::string& coluna) {
    return "DECODE(TR.SEQUENCIAL_CONTA_CORRENTE, NULL, CC." + coluna + ", CT." + coluna + ")";
}
// The guarantor's account: the correspondent account when the title has one.
std::string ContaAvalista(const std::string& coluna) {
    return "DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, " + Conta(coluna) + ", CTC." + coluna + ")";
}

// The customer's billing address when its street and number are not blank
// (for the second variant's street and district: when it has a billing
// street at all).
std::string EnderecoCliente(bool avulso, const std::string& cobranca, const std::string& comum) {
    const std::string teste = avulso ? "CLI.ENDERECO_COBRANCA" : "TRIM(CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA)";
    return "DECODE(" + teste + ", NULL, " + comum + ", " + cobranca + ")";
}

// The bank-slip service takes the bank code as its three digits ("001") and
// the payer's address complement and e-mail beside the other payer columns;
// the printed slips keep the bare number and have no use for the two. With
// faturaSemPedido a bank that numbers the slips by the order gives a title
// without one its invoice's number instead of the title's.
void TextoBoleto(db::TSQLStrings& s, bool avulso, bool servico = false, bool faturaSemPedido = false) {
    const std::string cepCobranca = "DECODE(CLI.ENDERECO_COBRANCA, NULL, CLI.CEP, CLI.CEP_COBRANCA)";
    auto documento = [&](bool subconsultas) {
        std::string pedido = subconsultas
                                 ? "(SELECT TO_CHAR(MAX(P2.NUMERO_PEDIDO)) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2, "
                                   "KORVA_VEN.PEDIDO P2 WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER "
                                   "AND P2.SEQUENCIAL_PEDIDO = R2.SEQUENCIAL_PEDIDO)"
                                 : "TO_CHAR(PED.NUMERO_PEDIDO)";
        if (faturaSemPedido) {
            const std::string fatura =
                subconsultas
                    ? "(SELECT TO_CHAR(MAX(F2.NUMERO_DOCUMENTO)) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2, "
                      "KORVA_MAT.NOTA_SAIDA N2, KORVA_NFE.NOTA_FISCAL F2 "
                      "WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER "
                      "AND N2.SEQUENCIAL_NOTA_SAIDA = R2.SEQUENCIAL_NOTA_SAIDA AND F2.ID_NOTA_FISCAL = N2.ID_NOTA_FISCAL)"
                    : "(SELECT TO_CHAR(F3.NUMERO_DOCUMENTO) FROM KORVA_MAT.NOTA_SAIDA N3, KORVA_NFE.NOTA_FISCAL F3 "
                      "WHERE N3.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND F3.ID_NOTA_FISCAL = N3.ID_NOTA_FISCAL)";
            pedido = "NVL(" + pedido + ", " + fatura + ")";
        }
        const std::string nota = subconsultas
                                     ? "(SELECT TO_CHAR(MAX(N2.NOTA_SAIDA)) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2, "
                                       "KORVA_MAT.NOTA_SAIDA N2 WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER "
                                       "AND N2.SEQUENCIAL_NOTA_SAIDA = R2.SEQUENCIAL_NOTA_SAIDA)"
                                     : "TO_CHAR(NS.NOTA_SAIDA)";
        return "NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', " + pedido + ", 'N', " + nota +
               ", TR.NUMERO_TITULO), TR.NUMERO_TITULO)";
    };
    const std::string vencimento =
        "DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)";
    const std::string representante = avulso ? "TR.CODIGO_REPRESENTANTE" : "PED.CODIGO_REPRESENTANTE";

    s.Add("SELECT /*PRG# 9070*/ T.*,");
    s.Add("       DECODE(SIGN(NVL(T.DIAS_PROTESTO, 0)), 1, TO_CHAR(T.DATA_VENCIMENTO + T.DIAS_PROTESTO, 'DD/MM/RRRR'), NULL) DATA_PROTESTO,");
    s.Add("       ROUND(T.VALOR * T.DESCONTO / 100, 2) VALOR_DESCONTO,");
    s.Add("       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || TO_CHAR(T.DATA_VENCIMENTO, 'Y') VENCIMENTO_JULIANO,");
    s.Add("       KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE) CODIGO_CEDENTE_FORMATADO");
    s.Add("  FROM (SELECT DISTINCT");
    s.Add("       TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO, TR.DESCONTO, TR.DATA_DESCONTO,");
    s.Add("       TR.MORA_DIARIA, TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE, TR.SUPPLIER_CODIGO_AUTORIZACAO,");
    s.Add("       " + documento(false) + " NUMERO_TITULO,");
    s.Add("       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE ELSE " + vencimento + " END DATA_VENCIMENTO,");
    s.Add("       TO_CHAR(" + vencimento + ", 'DDMMYY') DATA_VENCIMENTO_HSBC,");
    s.Add("       NVL(DECODE(:OPCAO_VALOR, 0, TR.VALOR,");
    s.Add("                  1, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, DECODE(NVL(TR.CODIGO_INDICE, 1), 1, SYSDATE, :DATA_BASE)),");
    s.Add("                  KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)), 0) VALOR,");
    s.Add("       TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, CLI.RAZAO_SOCIAL, CLI.RAZAO_SOCIAL NOME_CLIENTE,");
    s.Add(avulso ? "       CLI.CGC CNPJ_CLIENTE,"
                 : "       REPLACE(REPLACE(REPLACE(CLI.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,");
    s.Add("       CLI.ENDERECO || ' ' || CLI.NUMERO || ' - ' || CLI.BAIRRO ENDERECO_BAIRRO_CLIENTE,");
    s.Add("       'CEP: ' || " + cepCobranca + " || ' - ' || CIDC.DESCRICAO CEP_CIDADE_CLIENTE,");
    s.Add("       NVL2(EMPCT.CEP, EMPCT.CEP || ' ' || CIDCT.DESCRICAO || ' ' || EMPCT.UF, EMP.CEP || ' ' || CIDE.DESCRICAO || ' ' || EMP.UF) COMPLEMENTO_CEDENTE,");
    s.Add("       " + EnderecoCliente(avulso, "CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA", "CLI.ENDERECO || ' ' || CLI.NUMERO") + " ENDERECO,");
    s.Add("       " + EnderecoCliente(avulso, "CLI.BAIRRO_COBRANCA", "CLI.BAIRRO") + " BAIRRO,");
    // Both variants choose the postal code by the street and number.
    s.Add("       KORVA.SO_NUMERO(" + EnderecoCliente(false, "CLI.CEP_COBRANCA", "CLI.CEP") + ") CEP,");
    s.Add("       CLI.TIPO_PESSOA TIPO_INSCRICAO,");
    s.Add("       CLI.CODIGO_CLIENTE || '/' || " + representante + " CODIGO_CLIENTE_REPRESENTANTE,");
    s.Add("       CIDC.UF, CIDC.DESCRICAO CIDADE,");
    if (servico) {
        // The payer's postal code, city and state, as the payee's complement
        // is written, and its first financial address: the service mails the
        // slip there.
        s.Add("       TRIM(" + cepCobranca + " || ' ' || CIDC.DESCRICAO || ' ' || CIDC.UF) SacadoEnderecoComplemento,");
        s.Add("       (SELECT EM.EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL EM");
        s.Add("         WHERE EM.ID_ENTIDADE_EMAIL = (SELECT MIN(EM2.ID_ENTIDADE_EMAIL) FROM KORVA_VEN.ENTIDADE_EMAIL EM2");
        s.Add("                                        WHERE EM2.ID_ENTIDADE = CLI.ID_ENTIDADE AND EM2.TIPO_MAIL = 'FI')) SacadoEmail,");
    }
    s.Add(std::string("       EMP.CODIGO_EMPRESA, EMP.CGC CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA,") +
          (avulso ? "" : " EMP.EMAIL_FINANCEIRO,"));
    s.Add("       " + representante + " CODIGO_REPRESENTANTE, CLI.CODIGO_CLIENTE,");
    s.Add("       E.VALOR_MINIMO VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, E.MULTA, E.PERCENTUAL_MORA_DIARIA, E.ID_ESPECIE_COBRANCA,");
    s.Add("       E.IMPRESSAO_VENCIMENTO_FAT, NVL(E.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO,");
    s.Add("       ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,");
    s.Add("       DECODE(CLI.UTILIZA_MORA_DIARIA, 1, CLI.PERCENTUAL_MORA_DIARIA, E.PERCENTUAL_MORA_DIARIA) / 100 MORA,");
    s.Add(std::string("       ") + (servico ? "LPAD(B.CODIGO_BANCO, 3, '0') CODIGO_BANCO" : "B.CODIGO_BANCO") +
          ", B.NUMERO_DOCUMENTO_BOLETO,");
    s.Add("       DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO, BC.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,");
    s.Add("       E.CODIGO_CARTEIRA CARTEIRA, CTR.CARTEIRA_IMPRESSAO, CTR.ESPECIE_BOLETO, CTR.DIAS_PROTESTO,");
    s.Add("       NVL(CTR.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,");
    s.Add("       " + Conta("NOME") + " NOME_CEDENTE,");
    for (const char* c : {"IMPRIME_ENDERECO_CEDENTE", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR",
                          "NOSSO_NUMERO_REGRA_PADRAO", "ACEITE_COBRANCA", "CODIGO_EMPRESA_BANCO",
                          "IDENTIFICACAO_EMPRESA_COBRANCA", "LINHA_DIGITAVEL_RECIB_PAGADOR", "NOME_BENEFICIARIO",
                          "NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG",
                          "FLAG_MENSAGEM", "UTILIZA_COBREBEMX"})
        s.Add("       " + Conta(c) + " " + c + ",");
    const std::string empresaEndereco = "EMP.ENDERECO || ', ' || EMP.NUMERO || ' ' || EMP.BAIRRO";
    s.Add("       DECODE(" + Conta("IMPRIME_ENDERECO_CEDENTE") + ", 1, " + Conta("ENDERECO") + " || ',' || " +
          Conta("NUMERO") + " || ' - ' || " + Conta("BAIRRO") + " || ' - ' || " + Conta("CIDADE") + " || ' - ' || " +
          Conta("UF") + " || ' - CEP: ' || " + Conta("CEP") + ",");
    s.Add(avulso ? "              " + empresaEndereco + ") ENDERECO_CEDENTE,"
                 : "              DECODE(EMPCT.ENDERECO, NULL, " + empresaEndereco +
                       ", EMPCT.ENDERECO || ', ' || EMPCT.NUMERO || ' ' || EMPCT.BAIRRO)) ENDERECO_CEDENTE,");
    s.Add("       " + ContaAvalista("IMPRIME_SACADOR_AVALISTA") + " IMPRIME_SACADOR_AVALISTA,");
    s.Add("       " + ContaAvalista("SACADOR_AVALISTA") + " SACADOR_AVALISTA,");
    s.Add("       NVL(" + ContaAvalista("CPF_CNPJ_AVALISTA") + ", EMP.CGC) SACADOR_AVALISTA_CNPJ,");
    s.Add("       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.CODIGO_EMPRESA_BANCO, " + Conta("CODIGO_CEDENTE") + ") CODIGO_CEDENTE,");
    s.Add("       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.DIGITO_EMPRESA_BANCO, " + Conta("DIGITO_CEDENTE") + ") DIGITO_CEDENTE,");
    s.Add("       " + Conta("SEQUENCIAL_CONTA_CORRENTE") + " SEQ_CONTA_CORRENTE_DEFAULT,");
    s.Add("       " + Conta("NUMERO_CONTA") + " CONTA_CORRENTE_DEFAULT,");
    s.Add("       " + Conta("DIGITO") + " DIGITO_CONTA_CORRENTE_DEFAULT,");
    s.Add("       " + Conta("ID_TIPO_CONTA") + " TIPO_CONTA,");
    if (!avulso) s.Add("       NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,");
    s.Add("       NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA, I.COMPLEMENTO,");
    s.Add("       " + U_EdocImpressaoBoleto::SqlDescontoAbatimento("TR.SEQUENCIAL_TITULO_RECEBER",
                                                             avulso ? "" : "TR.CODIGO_BANCO") +
          " DESCONTO_ABATIMENTO,");
    s.Add("       NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,");
    s.Add(avulso ? "       KORVA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA,"
                 : "       DECODE(TR.CODIGO_BANCO, 756, '001', KORVA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER)) PARCELA,");
    s.Add("       NVL(" + Conta("CIP") + ", '000') CIP,");
    s.Add("       " + documento(true) + " NUMERO_DOCUMENTO,");
    s.Add(std::string("       ") + U_EdocImpressaoBoleto::SqlValorMulta() + " VALOR_MULTA,");
    s.Add("       DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, NVL(" + Conta("BOLETO_RESPONSABILIDADE") +
          ", 'B'), CTC.BOLETO_RESPONSABILIDADE) BOLETO_RESPONSABILIDADE,");
    s.Add("       CT.CODIGO_CONVENIO_PAGAMENTO,");
    if (avulso)
        s.Add("       PC.CODIGO_OPERACAO OPERACAO_DAYCOVAL, PC.CODIGO_CEDENTE CODIGO_CEDENTE_DAYCOVAL, PC.DIGITO_CEDENTE DIGITO_CEDENTE_DAYCOVAL,");
    else
        s.Add("       CT.CODIGO_OPERACAO OPERACAO_DAYCOVAL, NVL(CT.CODIGO_CEDENTE, CC.CODIGO_CEDENTE) CODIGO_CEDENTE_DAYCOVAL, "
              "NVL(CT.DIGITO_CEDENTE, CC.DIGITO_CEDENTE) DIGITO_CEDENTE_DAYCOVAL,");
    s.Add("       NVL(TR.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO,");
    s.Add("       TR.QR_CODE_ID_TX, TR.QR_CODE_ID_LOCATION, TR.QR_CODE_LOCATION,");
    s.Add("       CT.CIDADE CIDADE_CEDENTE, CT.CEP CEP_CEDENTE, CT.UF UF_CEDENTE");
    s.Add("  FROM KORVA_FIN.TITULO_RECEBER TR");
    if (avulso) {
        s.Add("  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER");
        s.Add("  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA");
        s.Add("  LEFT JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
    }
    s.Add("  JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = TR.CODIGO_CLIENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CEP CEPC ON CEPC.CEP = " + cepCobranca);
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CIDC ON CIDC.ID_CIDADE = CEPC.CODIGO_CIDADE");
    s.Add("  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'");
    s.Add("  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA");
    s.Add("  LEFT JOIN KORVA_FIN.CEP CEPE ON CEPE.CEP = EMP.CEP");
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CIDE ON CIDE.ID_CIDADE = CEPE.CODIGO_CIDADE");
    s.Add("  LEFT JOIN KORVA_FIN.INSTRUCAO_CLIENTE I ON I.CODIGO_CLIENTE = TR.CODIGO_CLIENTE");
    s.Add(std::string(avulso ? "  JOIN" : "  LEFT JOIN") + " KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE");
    s.Add("  LEFT JOIN KORVA_FIN.AGENCIA AGC ON AGC.SEQUENCIAL_AGENCIA = CTC.SEQUENCIAL_AGENCIA");
    s.Add("  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = AGC.CODIGO_BANCO");
    s.Add("  LEFT JOIN KORVA_FIN.CARTEIRA CTR ON CTR.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA");
    s.Add("  LEFT JOIN KORVA_FIS.EMPRESA EMPCT ON EMPCT.CODIGO_EMPRESA = " + Conta("CODIGO_EMPRESA"));
    s.Add("  LEFT JOIN KORVA_FIN.CEP CEPCT ON CEPCT.CEP = EMPCT.CEP");
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CIDCT ON CIDCT.ID_CIDADE = CEPCT.CODIGO_CIDADE");
    s.Add("  LEFT JOIN KORVA_MAT.ESTADO UFE ON UFE.UF = EMP.UF");
    s.Add("  LEFT JOIN KORVA_MAT.ESTADO UFCT ON UFCT.UF = EMPCT.UF");
    if (avulso) {
        s.Add("  LEFT JOIN KORVA_FIN.PARAMETROS_COBRANCA PC ON PC.CODIGO_EMPRESA = TR.CODIGO_EMPRESA_LOCAL");
        s.Add("        AND PC.SEQUENCIAL_CONTA_CORRENTE = NVL(CT.SEQUENCIAL_CONTA_CORRENTE, CC.SEQUENCIAL_CONTA_CORRENTE)");
        s.Add("        AND PC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA");
    } else {
        s.Add("  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA");
        s.Add("               FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_MAT.NOTA_SAIDA NS");
        s.Add("              WHERE NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA");
        s.Add("/*CRITERIO-01(I)*/ AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/");
        s.Add("            ) NS ON NS.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER");
        s.Add("  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, P.NUMERO_PEDIDO, P.CODIGO_REPRESENTANTE");
        s.Add("               FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_VEN.PEDIDO P");
        s.Add("              WHERE P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO");
        s.Add("            ) PED ON PED.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER");
    }
    s.Add(" WHERE " + foundation::SqlTituloAberto("TR"));
    s.Add("/*CRITERIO-00(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/");
    s.Add("/*CRITERIO-01(I)*/ AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/");
    s.Add("       ) T");
}

db::TQuery* Consulta(TF_eDocImpressaoBoleto* form, const char* nome, std::initializer_list<std::string> linhas) {
    auto* q = Make<db::TQuery>(form, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const std::string& l : linhas) q->SQL().Add(l);
    return q;
}

}  // namespace

std::string U_EdocImpressaoBoleto::SqlComplementoNumerico(const std::string& Coluna) {
    const std::string texto = "KORVA.RETIRA_ESPACOS(" + Coluna + ")";
    return "TO_NUMBER(NVL(DECODE(INSTR(" + texto + ", ','), 0, REPLACE(" + texto + ", '.', ','), REPLACE(" + texto +
           ", '.', '')), '0'))";
}

std::string U_EdocImpressaoBoleto::SqlDescontoAbatimento(const std::string& Titulo, const std::string& Banco) {
    std::string s = "NVL((SELECT SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) * " + SqlComplementoNumerico("IT.COMPLEMENTO") +
                    ") FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC"
                    " WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA"
                    " AND IT.SEQUENCIAL_TITULO_RECEBER = " + Titulo + " AND IC.CAMPO_MODIFICACAO = 'A'";
    if (!Banco.empty())
        s += " AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_BANCO IB WHERE IB.CODIGO_BANCO = " + Banco +
             " AND IB.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA AND IB.NAO_ENVIAR = 1)";
    return s + " AND IC.TIPO_COMPLEMENTO = 'N'), 0)";
}

bool U_EdocImpressaoBoleto::LeComplementoNumerico(const std::string& Texto, double& Valor) {
    std::string t;
    for (char c : Texto)
        if (c != ' ') t += c;
    if (t.empty()) return false;
    t = rtl::StringReplace(t, ".", t.find(',') == std::string::npos ? "," : "", rtl::rfReplaceAll);
    // The session converts with the decimal comma and no group separator.
    rtl::TFormatSettings virgula = rtl::FormatSettings;
    virgula.DecimalSeparator = ',';
    return rtl::TryStrToFloat(t, Valor, virgula);
}

void TF_eDocImpressaoBoleto::CriaConsultas() {
    Q_Impressao_Boleto_Laser = Make<db::TQuery>(this, "Q_Impressao_Boleto_Laser");
    Q_Impressao_Boleto_Laser->SetDatabaseName("Data_Base");
    TextoBoleto(Q_Impressao_Boleto_Laser->SQL(), false);
    Q_Impressao_Boleto_Avulsa_Laser = Make<db::TQuery>(this, "Q_Impressao_Boleto_Avulsa_Laser");
    Q_Impressao_Boleto_Avulsa_Laser->SetDatabaseName("Data_Base");
    TextoBoleto(Q_Impressao_Boleto_Avulsa_Laser->SQL(), true);

    Q_Parametros = Consulta(this, "Q_Parametros",
                            {"SELECT /*PRG# 9070*/ VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO",
                             "  FROM KORVA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :codigo_empresa"});
    Q_ParametrosFinanceiro =
        Consulta(this, "Q_ParametrosFinanceiro",
                 {"SELECT /*PRG# 9070*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX",
                  "  FROM KORVA_FIN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_DadosCedente = Consulta(
        this, "Q_DadosCedente",
        {"SELECT /*PRG# 9070*/ RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF",
         "  FROM KORVA_FIS.EMPRESA",
         " WHERE CODIGO_EMPRESA = DECODE((SELECT MAX(CALCULO_FATURAMENTO) FROM KORVA.CONFIG_KORVA), 'METODO_E',",
         "                               DECODE(:EMPRESA, 1, 3, 2, 4, :EMPRESA), :EMPRESA)"});
    const std::string agencia =
        " FROM KORVA_FIN.CONTA_CORRENTE CC LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA";
    Q_AgenciaBoleto = Consulta(
        this, "Q_AgenciaBoleto",
        {"SELECT /*PRG# 9070*/ MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT,",
         "       MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT,",
         "       MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT, MAX(POSTO_AGENCIA) POSTO_AGENCIA,",
         "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE, MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,",
         "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE, MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE,",
         "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE",
         "  FROM (SELECT AG.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, AG.DIGITO DIGITO_AGENCIA_DEFAULT, CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT,",
         "               CC.DIGITO DIGITO_CONTA_DEFAULT, CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT, AG.POSTO_AGENCIA,",
         "               NULL CODIGO_AGENCIA_CORRESPONDENTE, NULL DIGITO_AGENCIA_CORRESPONDENTE, NULL NUMERO_CONTA_CORRESPONDENTE,",
         "               NULL DIGITO_CONTA_CORRESPONDENTE, NULL PREFIXO_BOLETO_CORRESPONDENTE",
         "       " + agencia, "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE", "        UNION ALL",
         "        SELECT NULL, NULL, NULL, NULL, NULL, AG.POSTO_AGENCIA, AG.CODIGO_AGENCIA, AG.DIGITO, CC.NUMERO_CONTA, CC.DIGITO,",
         "               CC.PREFIXO_BOLETO", "       " + agencia,
         "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)"});
    Q_Observacao_Banco = Consulta(
        this, "Q_Observacao_Banco",
        {"SELECT /*PRG# 9070*/ DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO,",
         "       DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0), 0) GERAR_OBS_PADRAO_VARIAVEIS",
         "  FROM KORVA_FIN.BANCO B",
         "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
         " WHERE B.CODIGO_BANCO = :BANCO"});
    Q_ParametrosCobranca = Consulta(
        this, "Q_ParametrosCobranca",
        {"SELECT /*PRG# 9070*/ QR_CODE_GERAR, QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET, QR_CODE_CAMINHO_CERTIFICADO,",
         "       QR_CODE_CAMINHO_ARQ_KEY, QR_CODE_CHAVE_PIX, IMPRIME_BOLETO", "  FROM KORVA_FIN.PARAMETROS_COBRANCA",
         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA",
         "   AND ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"});
    qryEntidade = Consulta(this, "qryEntidade",
                           {"SELECT /*PRG# 9070*/ e.CODIGO_ENTIDADE, e.NOME, em.EMAIL, NVL(em.TIPO_MAIL, 'FI') TIPO_MAIL",
                            "  FROM KORVA_VEN.ENTIDADE e",
                            "  LEFT JOIN KORVA_VEN.ENTIDADE_EMAIL em ON em.ID_ENTIDADE = e.ID_ENTIDADE AND em.TIPO_MAIL = 'FI'",
                            " WHERE e.ID_ENTIDADE = :id_entidade", " ORDER BY em.ID_ENTIDADE_EMAIL"});
    // The company placeholders come from the title's own company.
    qryDadosEmail = Consulta(
        this, "qryDadosEmail",
        {"SELECT /*PRG# 9070*/ P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, ATX.ASSUNTO, ATX.MENSAGEM,",
         "       PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, CLI.ID_ENTIDADE, CLI.RAZAO_SOCIAL, CLI.CGC CLIENTE_CNPJ,",
         "       TR.CODIGO_EMPRESA, TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_VENCIMENTO, EMP.CGC EMPRESA_CNPJ,",
         "       EMP.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, EMP.ENDERECO EMPRESA_ENDERECO, EMP.CEP EMPRESA_CEP, EMP.UF EMPRESA_UF,",
         "       EMP.CIDADE EMPRESA_CIDADE, NS.NOTA_SAIDA", "  FROM KORVA_FIN.TITULO_RECEBER TR",
         "  JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1",
         "  LEFT JOIN KORVA.AUTO_TEXTO ATX ON ATX.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO",
         "  LEFT JOIN KORVA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = ATX.ID_PROCESSO_NOTIFICACAO",
         "  JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = TR.CODIGO_CLIENTE",
         "  LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
         "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA",
         " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"});
}

namespace U_EdocImpressaoBoleto {

TCobrancaServico CobrancaServico(const std::string& Especie, const std::string& Conta) {
    const std::string de = " FROM KORVA_FIN.PARAMETROS_COBRANCA PC WHERE PC.ID_ESPECIE_COBRANCA = " + Especie +
                           " AND PC.SEQUENCIAL_CONTA_CORRENTE = " + Conta + " AND PC.TIPO_COBRANCA_CONTA = 'P'";
    return {"(SELECT MAX(PC.CERTIFICADO_BOLETO_VENCIMENTO)" + de + ")",
            "(SELECT MAX(PC.CERTIFICADO_BOLETO_DIAS_AVISO)" + de + ")", "EXISTS (SELECT 1" + de + ")"};
}

std::string JurosServico(const std::string& Vencimento) {
    const std::string porDia =
        "NVL(TR.MORA_DIARIA, 0) <> 0 AND NVL((SELECT MAX(C.CALCULO_MORA) FROM KORVA.CONFIG_KORVA C), ' ') <> 'METODO_C'";
    auto coluna = [&](const std::string& valor, const char* nome) {
        return "CASE WHEN " + porDia + " THEN " + valor + " ELSE NULL END " + nome;
    };
    return coluna("TR.MORA_DIARIA", "TituloValorJuros") + ", " + coluna("1", "TituloCodigoJuros") + ", " +
           coluna(Vencimento, "TituloDataJuros");
}

std::string TextoBoletoTitulos(bool FaturaSemPedido) {
    db::TQuery q;
    TextoBoleto(q.SQL(), false, true, FaturaSemPedido);
    return q.SQL().Text();
}

}  // namespace U_EdocImpressaoBoleto
