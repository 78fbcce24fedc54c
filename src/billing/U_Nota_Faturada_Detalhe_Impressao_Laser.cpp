// Laser slips of the chosen notes: per title its bank number from the
// database (committed at once, so a later failure keeps it), the range
// warning, then the slip object or the outside slip component.
#include <cmath>
#include <string>

#include "finance/slips/generation/U_MensagemNossoNumero.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/detail/Dialogos.h"
#include "cobrebemx/ContaCorrente.h"
#include "db/Query.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/NumEdit.h"
#include "foundation/TituloAberto.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

namespace nf_boletos_laser {

// The title's account: its own when it names one, else the bank's default.
std::string Conta(const std::string& coluna) {
    return "DECODE(TR.SEQUENCIAL_CONTA_CORRENTE, NULL, CC." + coluna + ", CT." + coluna + ")";
}
// The guarantor's account: the correspondent account when the title has one.
std::string ContaAvalista(const std::string& coluna) {
    return "DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, " + Conta(coluna) + ", CTC." + coluna + ")";
}
// The customer's collection address when its street and number are not blank.
std::string Cobranca(const std::string& cobranca, const std::string& comum) {
    return "DECODE(TRIM(CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA), NULL, " + comum + ", " + cobranca + ")";
}
// The number of the title's first linked order or note, by the link's key.
std::string PrimeiroVinculo(const std::string& tabela, const std::string& chave, const std::string& numero) {
    return "(SELECT TO_CHAR(X." + numero + ") FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2, " + tabela +
           " X WHERE X." + chave + " = R2." + chave +
           " AND R2.ID_RELACIONAMENTO_TITULO_RECEB = (SELECT MIN(R3.ID_RELACIONAMENTO_TITULO_RECEB)"
           " FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R3 WHERE R3.SEQUENCIAL_TITULO_RECEBER ="
           " TR.SEQUENCIAL_TITULO_RECEBER AND R3." + chave + " IS NOT NULL))";
}

// Where the print puts the chosen notes inside the query.
constexpr const char* MarcaNotas = "/*NOTAS_ESCOLHIDAS*/";

void TextoLaser(db::TSQLStrings& s) {
    const std::string cep = Cobranca("CLI.CEP_COBRANCA", "CLI.CEP");
    const std::string valor =
        "DECODE(:OPCAO_VALOR, 0, TR.VALOR * DECODE(NVL(TR.CODIGO_INDICE, 1), 1, 1, "
        "KORVA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :data_base)), "
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, :data_base))";
    auto documento = [](const std::string& pedido, const std::string& nota) {
        return "DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', " + pedido + ", 'N', " + nota + ", TR.NUMERO_TITULO)";
    };
    s.Add("SELECT T.*,");
    s.Add("       ROUND(T.VALOR * T.DESCONTO / 100, 2) VALOR_DESCONTO,");
    s.Add("       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || TO_CHAR(T.DATA_VENCIMENTO, 'Y') VENCIMENTO_JULIANO,");
    s.Add("       KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE)"
          " CODIGO_CEDENTE_FORMATADO");
    s.Add("  FROM (SELECT DISTINCT TR.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, TR.CODIGO_BANCO,");
    s.Add("       TR.CODIGO_EMPRESA, TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, EMP.CGC CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA,");
    s.Add("       EMP.EMAIL_FINANCEIRO,");
    s.Add("       " + documento("TO_CHAR(PED.NUMERO_PEDIDO)", "TO_CHAR(NS.NOTA_SAIDA)") + " NUMERO_TITULO,");
    s.Add("       NVL(" +
          documento(PrimeiroVinculo("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO"),
                    PrimeiroVinculo("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA")) +
          ", TR.NUMERO_TITULO) NUMERO_DOCUMENTO,");
    s.Add("       TR.DATA_EMISSAO,");
    s.Add("       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO) DATA_VENCIMENTO,");
    s.Add("       " + valor + " VALOR,");
    s.Add(std::string("       TR.DESCONTO, TR.DATA_DESCONTO, TR.MORA_DIARIA, E.MULTA, ") + U_EdocImpressaoBoleto::SqlValorMulta() +
          " VALOR_MULTA,");
    // the rebate the slip generation sends the bank for the same title
    s.Add("       " + U_EdocImpressaoBoleto::SqlDescontoAbatimento("TR.SEQUENCIAL_TITULO_RECEBER", "TR.CODIGO_BANCO") +
          " DESCONTO_ABATIMENTO,");
    s.Add("       CLI.RAZAO_SOCIAL NOME_CLIENTE, REPLACE(REPLACE(REPLACE(CLI.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,");
    s.Add("       CLI.TIPO_PESSOA TIPO_INSCRICAO, CLI.CODIGO_CLIENTE || '/' || PED.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,");
    s.Add("       " + Cobranca("CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA", "CLI.ENDERECO || ' ' || CLI.NUMERO") +
          " ENDERECO,");
    s.Add("       " + Cobranca("CLI.BAIRRO_COBRANCA", "CLI.BAIRRO") + " BAIRRO, KORVA.SO_NUMERO(" + cep + ") CEP,");
    s.Add("       CID.DESCRICAO CIDADE, CID.UF,");
    s.Add("       DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO, BC.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,");
    s.Add("       E.CODIGO_CARTEIRA CARTEIRA, CTR.CARTEIRA_IMPRESSAO, CTR.ESPECIE_BOLETO,");
    s.Add("       NVL(CTR.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,");
    s.Add("       " + Conta("NOME") + " NOME_CEDENTE,");
    for (const char* c : {"IMPRIME_ENDERECO_CEDENTE", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR",
                          "ACEITE_COBRANCA", "CODIGO_EMPRESA_BANCO", "IDENTIFICACAO_EMPRESA_COBRANCA", "UTILIZA_COBREBEMX"})
        s.Add("       " + Conta(c) + " " + c + ",");
    s.Add("       DECODE(" + Conta("IMPRIME_ENDERECO_CEDENTE") + ", 1, " + Conta("ENDERECO") + " || ', ' || " +
          Conta("NUMERO") + " || ' - ' || " + Conta("BAIRRO") + ",");
    s.Add("              EMP.ENDERECO || ', ' || EMP.NUMERO || ' - ' || EMP.BAIRRO) ENDERECO_CEDENTE,");
    s.Add("       EMP.CEP || ' ' || EMP.CIDADE || ' ' || EMP.UF COMPLEMENTO_CEDENTE,");
    s.Add("       " + ContaAvalista("IMPRIME_SACADOR_AVALISTA") + " IMPRIME_SACADOR_AVALISTA,");
    s.Add("       " + ContaAvalista("SACADOR_AVALISTA") + " SACADOR_AVALISTA,");
    s.Add("       NVL(" + Conta("CIP") + ", '000') CIP,");
    s.Add("       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.CODIGO_EMPRESA_BANCO, " + Conta("CODIGO_CEDENTE") +
          ") CODIGO_CEDENTE,");
    s.Add("       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.DIGITO_EMPRESA_BANCO, " + Conta("DIGITO_CEDENTE") +
          ") DIGITO_CEDENTE,");
    s.Add("       " + Conta("SEQUENCIAL_CONTA_CORRENTE") + " SEQ_CONTA_CORRENTE_DEFAULT,");
    s.Add("       " + Conta("NUMERO_CONTA") + " CONTA_CORRENTE_DEFAULT,");
    s.Add("       " + Conta("DIGITO") + " DIGITO_CONTA_CORRENTE_DEFAULT,");
    s.Add("       " + Conta("ID_TIPO_CONTA") + " TIPO_CONTA,");
    s.Add("       TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE,");
    // The agreement in the bar code of Daycoval and Fibra (the operation)
    // and of ABC and Pine: the title's own account's, as the generated slip
    // takes it.
    s.Add("       CT.CODIGO_OPERACAO OPERACAO_DAYCOVAL, CT.CODIGO_CONVENIO_PAGAMENTO,");
    s.Add("       NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,");
    s.Add("       KORVA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA, TR.ID_ESPECIE_COBRANCA");
    s.Add("  FROM KORVA_MAT.NOTA_SAIDA NS");
    s.Add("  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
    s.Add("   AND (RT.SEQUENCIAL_NOTA_SAIDA IS NULL OR RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)");
    s.Add("  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER");
    s.Add("  LEFT JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
    s.Add("  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'");
    s.Add("  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO");
    s.Add("  JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = TR.CODIGO_CLIENTE");
    s.Add("  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA");
    s.Add("  LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = " + cep);
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CP.CODIGO_CIDADE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE");
    s.Add("  LEFT JOIN KORVA_FIN.AGENCIA AGC ON AGC.SEQUENCIAL_AGENCIA = CTC.SEQUENCIAL_AGENCIA");
    s.Add("  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = AGC.CODIGO_BANCO");
    s.Add("  LEFT JOIN KORVA_FIN.CARTEIRA CTR ON CTR.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA");
    s.Add(" WHERE " + foundation::SqlTituloAberto("TR"));
    s.Add("   AND (:banco = 0 OR B.CODIGO_BANCO = :banco)");
    // A title reached through several chosen notes (a link naming the order
    // only) goes with the first of them: one slip, one bank number.
    s.Add("   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2");
    s.Add("                     JOIN KORVA_MAT.NOTA_SAIDA N2 ON N2.SEQUENCIAL_PEDIDO = R2.SEQUENCIAL_PEDIDO");
    s.Add("                      AND (R2.SEQUENCIAL_NOTA_SAIDA IS NULL OR R2.SEQUENCIAL_NOTA_SAIDA = N2.SEQUENCIAL_NOTA_SAIDA)");
    s.Add("                    WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER");
    s.Add("                      AND N2.SEQUENCIAL_NOTA_SAIDA IN (" + std::string(MarcaNotas) + ")");
    s.Add("                      AND (NVL(N2.NOTA_SAIDA, 0) < NVL(NS.NOTA_SAIDA, 0)");
    s.Add("                           OR (NVL(N2.NOTA_SAIDA, 0) = NVL(NS.NOTA_SAIDA, 0)");
    s.Add("                               AND N2.SEQUENCIAL_NOTA_SAIDA < NS.SEQUENCIAL_NOTA_SAIDA)))");
    s.Add("       ) T");
}

}  // namespace nf_boletos_laser

void TF_Nota_Faturada_Detalhe_Impressao::CriaConsultaLaser() {
    Q_Impressao_Boleto_Laser = vcl::Make<db::TQuery>(this, "Q_Impressao_Boleto_Laser");
    Q_Impressao_Boleto_Laser->SetDatabaseName("Data_Base");
    nf_boletos_laser::TextoLaser(Q_Impressao_Boleto_Laser->SQL());
}

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(rtl::TObject*) {
    clausula_in.clear();
    U_KORVA::LimpaClausulaIn(0);
    if (CurrencyEdit1->Value() == 0) {
        vcl::ShowMessage("Não é possível imprimir os boletos para o banco 000!!!");
        rtl::Abort();
    }
    if (DBGrid1->SelectedRows.Count() == 0) {
        vcl::Application->MessageBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.", 48);
        rtl::Abort();
    }
    db::TQuery& q = *Q_Impressao_Boleto_Laser;
    PreparaConsulta(q, sql_boleto_laser, " WHERE", "t.sequencial_nota_saida", " ORDER BY t.nota_saida ");
    U_KORVA::SubstituiTextoSQL(q, nf_boletos_laser::MarcaNotas, ListaNotas());
    q.ParamByName("OPCAO_VALOR").SetAsInteger(0);
    q.Open();
    if (q.IsEmpty()) billing_detail::Recusa("Não há boletos a serem impressos para este banco!");
    if (q.FieldByName("CONTA_CORRENTE_DEFAULT").IsNull())
        billing_detail::Recusa("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");

    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA").SetAsVariant(q.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_ParametrosFinanceiro->Open();

    if (U_KORVA::VerificaHomologacaoBoletoNota(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat())) {
        for (; !q.Eof(); q.Next()) {
            Seq_Titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
            Codigo_Banco = q.FieldByName("CODIGO_BANCO").AsFloat();
            Banco_Correspondente = q.FieldByName("BANCO_CORRESPONDENTE").AsVariant();
            conta_correspondente = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsVariant();
            U_EdocImpressaoBoleto::AbreAgencia(*Q_AgenciaBoleto, q);
            U_EdocImpressaoBoleto::AbreEmpresa(*Q_Parametros, *Q_DadosCedente, q);

            NumeroBoletoTitulo = GeraNossoNumero();

            // The range belongs to the correspondent's account when the title
            // has one; the warning never stops the print.
            if (Banco_Correspondente.IsNull()) {
                banco_NN = rtl::Variant(Codigo_Banco);
                sequencial_conta = q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsVariant();
            } else {
                banco_NN = Banco_Correspondente;
                sequencial_conta = conta_correspondente;
            }
            AcabouFaixaNN(banco_NN, sequencial_conta);

            if (q.FieldByName("UTILIZA_COBREBEMX").AsInteger() == 1) {
                if (Codigo_Banco == 104) NumeroBoletoTitulo = rtl::Copy(NumeroBoletoTitulo, 2);
                ImprimeBoletoCobreBemX();
            } else {
                PreencheBoleto();
                gbBoleto->Imprimir();
            }
        }
    }
    Q_Nota->Close();
    Q_Nota->Open();
}

std::string TF_Nota_Faturada_Detalhe_Impressao::GeraNossoNumero() {
    return U_EdocImpressaoBoleto::GeraNossoNumero(Seq_Titulo);
}

bool TF_Nota_Faturada_Detalhe_Impressao::AcabouFaixaNN(const rtl::Variant& CodigoBanco,
                                                       const rtl::Variant& SeqContaCorrente) {
    // Unlike the workspace's check, a failure anywhere (the warning
    // included) answers false.
    try {
        const U_MensagemNossoNumero::TFaixaNossoNumero faixa =
            U_MensagemNossoNumero::VerificaFaixa(CodigoBanco, SeqContaCorrente);
        if (!faixa.mensagem.empty()) MostraMensagemNossoNumero(faixa.mensagem);
        return faixa.acabou;
    } catch (const std::exception&) {
        return false;
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::MostraMensagemNossoNumero(const std::string& Mensagem) {
    U_MensagemNossoNumero::MostraMensagem(Mensagem, sequencial_conta);
}

// ---- placeholders of the bank observation -------------------------------------------

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiNumeroNota(const std::string& Texto, double SequencialTitulo) {
    return U_EdocImpressaoBoleto::SubstituiNumeroNota(Texto, SequencialTitulo);
}

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiNumeroPedido(const std::string& Texto,
                                                                      double SequencialTitulo) {
    return U_EdocImpressaoBoleto::SubstituiNumeroPedido(Texto, SequencialTitulo);
}

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiCodigoClienteAgente(const std::string& Texto,
                                                                             double SequencialTitulo) {
    return U_EdocImpressaoBoleto::SubstituiCodigoClienteAgente(Texto, SequencialTitulo);
}

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorAbatimento(const std::string& Texto, double Valor) {
    const std::string valor =
        Valor > 0 ? " Conceder Abatimento de R$" + rtl::FormatFloat(",0.00", Valor) + " sobre o Valor do Título" : "";
    return U_KORVA::SubstituiTexto(Texto, "<valor abatimento>", valor);
}

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorMulta(const std::string& Texto, double Valor) {
    return U_KORVA::SubstituiTexto(Texto, "<valor_multa>", rtl::FloatToStr(Valor));
}

std::optional<std::string> TF_Nota_Faturada_Detalhe_Impressao::ObservacaoBanco() {
    db::TQuery& row = *Q_Impressao_Boleto_Laser;
    const bool bbm = rtl::VarToStr(Banco_Correspondente) == "320";
    Q_Observacao_Banco->Close();
    Q_Observacao_Banco->ParamByName("BANCO").SetAsFloat(bbm ? 320 : Codigo_Banco);
    Q_Observacao_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsVariant(sequencial_conta);
    Q_Observacao_Banco->Open();
    std::string texto = Q_Observacao_Banco->IsEmpty() ? std::string()
                                                      : Q_Observacao_Banco->FieldByName("OBSERVACAO_BOLETO").AsString();
    Q_Observacao_Banco->Close();
    if (texto.empty()) return std::nullopt;
    auto F = [&](const char* c) { return row.FieldByName(c).AsFloat(); };
    texto = SubstituiNumeroNota(texto, Seq_Titulo);
    texto = SubstituiNumeroPedido(texto, Seq_Titulo);
    texto = SubstituiCodigoClienteAgente(texto, Seq_Titulo);
    texto = SubstituiValorAbatimento(texto, F("DESCONTO_ABATIMENTO"));
    return SubstituiValorMulta(texto, F("VALOR_MULTA"));
}

// ---- the slip object -----------------------------------------------------------------

void TF_Nota_Faturada_Detalhe_Impressao::PreencheBoleto() {
    db::TQuery& row = *Q_Impressao_Boleto_Laser;
    auto S = [&](const char* c) { return row.FieldByName(c).AsString(); };
    auto F = [&](const char* c) { return row.FieldByName(c).AsFloat(); };
    auto I = [&](const char* c) { return int(row.FieldByName(c).AsInteger()); };
    auto cedente = [&](const char* c) { return Q_DadosCedente->FieldByName(c).AsString(); };
    TgbTitulo& b = *gbBoleto;
    TgbContaBancaria& conta = b.Cedente.ContaBancaria;
    const int codigo = int(std::llround(Codigo_Banco));

    U_EdocImpressaoBoleto::PreencheCabecalhoBoleto(b, row, codigo);

    b.Cedente.Nome = !S("NOME_CEDENTE").empty() ? S("NOME_CEDENTE") : cedente("CEDENTE");
    U_EdocImpressaoBoleto::LimpaAvalistaEEnderecoCedente(b);
    if (I("IMPRIME_ENDERECO_CEDENTE") == 1) b.Cedente.EnderecoCedente = S("ENDERECO_CEDENTE");
    U_EdocImpressaoBoleto::PreencheCodigoCedente(b.Cedente, row, codigo, true);
    b.Cedente.IdentificacaoEmpresa = S("IDENTIFICACAO_EMPRESA_COBRANCA");
    U_EdocImpressaoBoleto::PreencheContaBoleto(b, row, *Q_DadosCedente, *Q_AgenciaBoleto, Banco_Correspondente);
    const bool bbm = conta.BancoCorrespondente == "320";
    Q_AgenciaBoleto->Close();

    b.DataDocumento = row.FieldByName("DATA_EMISSAO").AsDateTime();
    b.NumeroDocumento = S("NUMERO_TITULO");
    b.DataProcessamento = rtl::Now();
    b.NossoNumero = NumeroBoletoTitulo;
    b.Carteira = U_EdocImpressaoBoleto::Carteira(codigo, row.FieldByName("CARTEIRA_IMPRESSAO").AsVariant(),
                                                 I("COBRANCA_REGISTRADA"), I("TIPO_COBRANCA_CARTEIRA"),
                                                 Metodo_Faturamento, S("CARTEIRA"));

    b.ValorDocumento = F("VALOR");
    if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
        b.ValorAbatimento = F("VALOR_DESCONTO");
        if (Metodo_Faturamento == "METODO_E") b.DataAbatimento = row.FieldByName("DATA_DESCONTO").AsDateTime();
    } else {
        b.DataDesconto = row.FieldByName("DATA_DESCONTO").AsDateTime();
        b.ValorDesconto = F("VALOR_DESCONTO");
    }
    b.ValorMoraJuros = Calculo_Mora == "METODO_C" ? F("VALOR") * F("MORA_DIARIA") / 100 : F("MORA_DIARIA");

    b.Instrucoes.Clear();
    const std::optional<std::string> observacao = ObservacaoBanco();
    const bool comObservacao = observacao.has_value();
    if (comObservacao) {
        if (!bbm) b.Instrucoes.Add("  ");
        b.Instrucoes.Add(*observacao);
    }
    const std::string especie = rtl::Trim(S("ESPECIE_BOLETO"));
    if (especie == "DM")
        b.EspecieDocumento = edDuplicataMercantil;
    else if (especie == "DMI")
        b.EspecieDocumento = edDuplicataMercantialIndicacao;

    const std::string multa = rtl::FloatToStr(F("MULTA"));
    if (Metodo_Faturamento == "METODO_B" && I("EMPRESA_LOCAL") == 1) {
        b.Instrucoes.Add("  ");
        b.Instrucoes.Add(F("VALOR") > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                          : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        b.Instrucoes.Add("  ");
        b.Instrucoes.Add("C.N.P.J./CEDENTE - " + cedente("CGC"));
        b.Instrucoes.Add("  ");
        if (!comObservacao) {
            b.Instrucoes.Add("  ");
            b.Instrucoes.Add("  ");
        }
        b.Instrucoes.Add("(" + S("CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " + S("NOTA_SAIDA") + ")");
    } else if (Metodo_Faturamento == "METODO_E" && !comObservacao && codigo == 453) {
        b.EspecieDocumento = edFatura;
        b.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
        b.Instrucoes.Add("Sujeito a protesto apos 05 dias do vencimento");
    } else if (Metodo_Faturamento == "METODO_E" && !comObservacao && !bbm) {
        b.EspecieDocumento = edFatura;
        b.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
        b.Instrucoes.Add("Sujeito a protesto apos 03 dias do vencimento");
        b.Instrucoes.Add("***Ordem de pagamento nao quita o boleto***");
    } else if (Metodo_Faturamento == "METODO_H" && codigo == 107) {
        b.EspecieDocumento = edFatura;
        b.Instrucoes.Add("Após o vencimento cobrar R$" + rtl::FormatFloat(",0.00", F("MULTA") * F("VALOR")) +
                         " diários, referentes a mora.");
        b.Instrucoes.Add("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }

    b.Sacado.Nome = S("NOME_CLIENTE");
    // A person's CPF goes in its 11 digits: the slip's mask leaves any digit
    // beyond them in front of the number.
    const bool pessoa = S("TIPO_INSCRICAO") == "F";
    b.Sacado.NumeroCPFCGC = pessoa ? U_Geral::CPF11Digitos(S("CNPJ_CLIENTE")) : U_Geral::CNPJ14Digitos(S("CNPJ_CLIENTE"));
    b.Sacado.TipoInscricao = pessoa ? tiPessoaFisica : tiPessoaJuridica;
    b.Sacado.Endereco.Rua = S("ENDERECO");
    b.Sacado.Endereco.SetCEP(rtl::Copy(S("CEP"), 1, 8));
    b.Sacado.Endereco.Bairro = S("BAIRRO");
    b.Sacado.Endereco.Cidade = S("CIDADE");
    b.Sacado.Endereco.SetEstado(rtl::Copy(S("UF"), 1, 2));
    b.DescontoAbatimento =
        Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1 ? F("DESCONTO_ABATIMENTO") : 0.0;
    if (!Banco_Correspondente.IsNull() || I("IMPRIME_SACADOR_AVALISTA") == 1) {
        b.SacadoAvalista.Nome = S("SACADOR_AVALISTA");
        b.SacadoAvalista.NumeroCPFCGC = U_Geral::CNPJ14Digitos(S("CNPJ"));
    }
    if (!Q_ParametrosFinanceiro->IsEmpty())
        b.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro->FieldByName("IMPRIME_COMPROVANTE_ENTREGA").AsInteger() == 1 ? aSim : aNao;
}

// ---- the outside slip component --------------------------------------------------------

std::string TF_Nota_Faturada_Detalhe_Impressao::RetornaHTMLBoleto(const rtl::Variant& CodigoBanco) {
    return U_EdocImpressaoBoleto::RetornaHTMLBoletoCobreBemX(CodigoBanco);
}

void TF_Nota_Faturada_Detalhe_Impressao::ImprimeBoletoCobreBemX() {
    CobreBemX = cobrebemx::CreateOleObject("CobreBemX.ContaCorrente");
    ConfiguraCobreBemX();
    PreencheDocumentoCobreBemX();
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_Nota_Faturada_Detalhe_Impressao::ConfiguraCobreBemX() {
    const rtl::Variant caminho = Q_ParametrosFinanceiro->IsEmpty()
                                     ? rtl::Variant()
                                     : Q_ParametrosFinanceiro->FieldByName("CAMINHO_IMAGENS_COBREBEMX").AsVariant();
    if (caminho.IsNullOrEmpty()) billing_detail::Recusa("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
    std::string pasta = rtl::VarToStr(caminho);
    if (pasta.back() != '\\') pasta += '\\';
    CaminhoExe = pasta;
    U_EdocImpressaoBoleto::ConfiguraContaCobreBemX(*CobreBemX, *Q_Impressao_Boleto_Laser, *Q_AgenciaBoleto, pasta);
}

void TF_Nota_Faturada_Detalhe_Impressao::PreencheDocumentoCobreBemX() {
    db::TQuery& row = *Q_Impressao_Boleto_Laser;
    U_EdocImpressaoBoleto::TDocumentoCobreBemX d;
    d.NumeroDocumento = row.FieldByName("NUMERO_DOCUMENTO").AsString();
    d.Calculo_Mora = Calculo_Mora;
    d.Calculo_Multa = Calculo_Multa;
    d.NossoNumero = NumeroBoletoTitulo;
    d.ValorDesconto = Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1
                          ? row.FieldByName("DESCONTO_ABATIMENTO").AsFloat()
                          : 0.0;
    // The title's own bank and account, as on the slip object.
    d.InstrucoesCaixa = ObservacaoBanco().value_or("");
    if (!U_EdocImpressaoBoleto::PreencheDocumentoCobreBemX(*CobreBemX, row, d))
        billing_detail::Recusa("Nosso Número em branco ou Inválido (" + NumeroBoletoTitulo + ")");
}
