// Slips of accounts that use the outside slip component: the account is set
// up on the component, the current title added as its one document and
// printed without preview. Nothing is stored.
#include <string>

#include "cobrebemx/ContaCorrente.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace {

// The installation's settings of the component, section "CobreBemX".
std::string Configuracao(const char* variavel, const char* chave) {
    return U_DataModule_Library::ConfiguracaoInstalacao(variavel, "CobreBemX", chave);
}

}  // namespace

void TF_eDocImpressaoBoleto::ImprimeBoletoCobreBemX() {
    CobreBemX = cobrebemx::CreateOleObject("CobreBemX.ContaCorrente");
    ConfiguraContaCobreBemX();
    AdicionaDocumentoCobreBemX();
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_eDocImpressaoBoleto::ConfiguraContaCobreBemX() {
    const rtl::Variant caminho = Q_ParametrosFinanceiro->FieldByName("CAMINHO_IMAGENS_COBREBEMX").AsVariant();
    if (caminho.IsNull()) {
        const std::string msg = "É necessário informar o caminho das imagens nos Parâmetros Financeiro!";
        Falha(msg, msg + " ");
    }
    std::string pasta = rtl::VarToStr(caminho);
    if (pasta.empty() || pasta.back() != '\\') pasta += '\\';
    U_EdocImpressaoBoleto::ConfiguraContaCobreBemX(*CobreBemX, *Q_Impressao_Boleto_Laser, *Q_AgenciaBoleto, pasta);
    CaminhoExe = pasta + "BannerCBX.gif";
}

void U_EdocImpressaoBoleto::ConfiguraContaCobreBemX(cobrebemx::TContaCorrente& cb, db::TQuery& row,
                                                    db::TQuery& Agencia, const std::string& pasta) {
    AbreAgencia(Agencia, row);

    const std::string agencia = Agencia.FieldByName("CODIGO_AGENCIA_DEFAULT").AsString();
    const std::string digito = Agencia.FieldByName("DIGITO_AGENCIA_DEFAULT").AsString();
    cb.CodigoAgencia = rtl::Trim(digito).empty() ? agencia : agencia + "-" + digito;
    cb.NumeroContaCorrente = row.FieldByName("conta_corrente_default").AsString() + "-" +
                             row.FieldByName("digito_conta_corrente_default").AsString();
    cb.CodigoCedente = rtl::Trim(row.FieldByName("CODIGO_CEDENTE_FORMATADO").AsString());
    cb.InicioNossoNumero = "1";
    cb.FimNossoNumero = "4";
    cb.ProximoNossoNumero = "2";
    auto& email = cb.PadroesBoleto.PadroesBoletoEmail;
    email.SMTP.Servidor = "127.0.0.1";
    email.SMTP.Porta = 25;
    email.SMTP.Usuario = Configuracao("FAT_COBREBEMX_SMTP_USUARIO", "UsuarioSMTP");
    email.SMTP.Senha = Configuracao("FAT_COBREBEMX_SMTP_SENHA", "SenhaSMTP");
    email.URLImagensCodigoBarras = Configuracao("FAT_COBREBEMX_URL_IMAGENS", "URLImagensCodigoBarras");
    email.URLLogotipo = Configuracao("FAT_COBREBEMX_URL_LOGOTIPO", "URLLogotipo");
    email.PadroesEmail.Assunto = "Boleto de Cobrança";
    // The slip text of a manager's NF-e or NFS-e tab has no company e-mail:
    // the sender's address stays empty there.
    const db::TField* emailFinanceiro = row.FindField("EMAIL_FINANCEIRO");
    email.PadroesEmail.EmailFrom.Endereco = emailFinanceiro ? emailFinanceiro->AsString() : std::string();
    email.PadroesEmail.EmailFrom.Nome = row.FieldByName("NOME_EMPRESA").AsString();
    email.PadroesEmail.FormaEnvio = 0;
    auto& impresso = cb.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = pasta;
    impresso.ArquivoLogotipo = pasta + "BannerCBX.gif";
    impresso.MargemSuperior = 3;
}

std::string TF_eDocImpressaoBoleto::RetornaHTMLBoletoCobreBemX(const rtl::Variant& CodigoBanco) {
    return U_EdocImpressaoBoleto::RetornaHTMLBoletoCobreBemX(CodigoBanco);
}

std::string U_EdocImpressaoBoleto::RetornaHTMLBoletoCobreBemX(const rtl::Variant& CodigoBanco) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG# 9070*/ HTML_BOLETO_COBREBEMX");
    q.SQL().Add("  FROM KORVA_FIN.BANCO");
    q.SQL().Add(" WHERE CODIGO_BANCO = :CODIGO_BANCO");
    q.SQL().Add("   AND HTML_BOLETO_COBREBEMX IS NOT NULL");
    q.ParamByName("CODIGO_BANCO").SetAsVariant(CodigoBanco);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("HTML_BOLETO_COBREBEMX").AsString();
}

void TF_eDocImpressaoBoleto::AdicionaDocumentoCobreBemX() {
    db::TQuery& row = *Q_Impressao_Boleto_Laser;
    U_EdocImpressaoBoleto::TDocumentoCobreBemX d;
    d.NumeroDocumento = U_KORVA::LimpaNomeArquivo(row.FieldByName("numero_documento").AsString());
    d.Calculo_Mora = Calculo_Mora;
    d.Calculo_Multa = Calculo_Multa;
    d.NossoNumero = NumeroBoletoTitulo;
    // This path fills no slip object: the correspondent bank it reads is what
    // the form's last filling left there.
    const std::string correspondente = gbBoleto->Cedente.ContaBancaria.BancoCorrespondente;
    Q_Observacao_Banco->Close();
    Q_Observacao_Banco->ParamByName("BANCO").SetAsFloat(correspondente.empty() ? Codigo_Banco
                                                                               : rtl::StrToFloat(correspondente));
    Q_Observacao_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(
        row.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsFloat());
    Q_Observacao_Banco->Open();
    const rtl::Variant observacao = Q_Observacao_Banco->FieldByName("OBSERVACAO_BOLETO").AsVariant();
    // This document's own text decides whether its abatement is already
    // written there, not the text the form filled last.
    ObservacaoValorAbatimento = 0;
    d.InstrucoesCaixa =
        observacao.IsNull()
            ? std::string()
            : SubstituiTagsObservacao(rtl::VarToStr(observacao),
                                      int(Q_Observacao_Banco->FieldByName("GERAR_OBS_PADRAO_VARIAVEIS").AsInteger()), 0);
    Q_Observacao_Banco->Close();
    const bool descontoNoBoleto = Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1;
    d.ValorDesconto = descontoNoBoleto && ObservacaoValorAbatimento == 0
                          ? row.FieldByName("desconto_abatimento").AsFloat()
                          : 0.0;
    if (!U_EdocImpressaoBoleto::PreencheDocumentoCobreBemX(*CobreBemX, row, d))
        Falha("Nosso Número em branco ou Inválido (" + NumeroBoletoTitulo + ")");
}

bool U_EdocImpressaoBoleto::PreencheDocumentoCobreBemX(cobrebemx::TContaCorrente& cb, db::TQuery& row,
                                                       const TDocumentoCobreBemX& d) {
    auto S = [&](const char* c) { return row.FieldByName(c).AsString(); };
    auto F = [&](const char* c) { return row.FieldByName(c).AsFloat(); };
    cb.DocumentosCobranca.Clear();
    const std::string html = RetornaHTMLBoletoCobreBemX(row.FieldByName("CODIGO_BANCO").AsVariant());
    auto& impresso = cb.PadroesBoleto.PadroesBoletoImpresso;
    if (!html.empty()) {
        impresso.LayoutBoleto = "PadraoReciboPersonalizado";
        impresso.HTMLReciboPersonalizado = html;
    } else {
        impresso.LayoutBoleto = "CarnetReciboTopo";
    }

    cobrebemx::TDocumentoCobranca& doc = cb.DocumentosCobranca.Add();
    doc.NumeroDocumento = d.NumeroDocumento;
    doc.NomeSacado = S("nome_cliente");
    if (S("tipo_inscricao") == "F")
        doc.CPFSacado = S("cnpj_cliente");
    else
        doc.CNPJSacado = S("cnpj_cliente");
    doc.EnderecoSacado = S("endereco");
    doc.BairroSacado = S("bairro");
    doc.CidadeSacado = S("cidade");
    doc.EstadoSacado = S("uf");
    doc.CepSacado = S("cep");
    const std::string hoje = rtl::FormatDateTime("dd/mm/yyyy", U_KORVA::RetornaDataServidor());
    doc.DataDocumento = hoje;
    doc.DataProcessamento = hoje;
    if (!row.FieldByName("data_vencimento").IsNull())
        doc.DataVencimento = rtl::FormatDateTime("dd/mm/yyyy", row.FieldByName("data_vencimento").AsDateTime());
    doc.ValorDocumento = F("valor");
    if (d.Calculo_Mora == "METODO_C")
        doc.PercentualJurosDiaAtraso = F("MORA_DIARIA");
    else
        doc.ValorJurosDiaAtraso = F("MORA_DIARIA");
    if (d.Calculo_Multa == "METODO_A")
        doc.PercentualMultaAtraso = F("Multa");
    else
        doc.valorMultaAtraso = F("Multa");
    doc.ValorDesconto = d.ValorDesconto;
    doc.ValorOutrosAcrescimos = 0;
    doc.PadroesBoleto.Demonstrativo.clear();
    doc.PadroesBoleto.InstrucoesCaixa = d.InstrucoesCaixa;

    cobrebemx::TEnderecoEmail& email = doc.EnderecosEmailSacado.Add();
    email.Nome = doc.NomeSacado;
    email.Endereco.clear();
    doc.ControleProcessamentoDocumento.Imprime = 0;
    doc.ControleProcessamentoDocumento.EnviaEmail = 0;
    doc.ControleProcessamentoDocumento.GravaRemessa = 0;
    doc.NossoNumero = d.NossoNumero;
    doc.CalculaDacNossoNumero =
        !doc.NossoNumero.empty() && rtl::Length(doc.NossoNumero) < cb.MascaraNossoNumero() + 1;

    double numero = 0;
    return !doc.NossoNumero.empty() && rtl::TryStrToFloat(doc.NossoNumero, numero) && numero != 0;
}

void U_EdocImpressaoBoleto::AbreAgencia(db::TQuery& Agencia, db::TQuery& Linha) {
    Agencia.Close();
    Agencia.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsVariant(
        Linha.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsVariant());
    Agencia.ParamByName("SEQ_CONTA_CORRESPONDENTE").SetAsVariant(Linha.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsVariant());
    Agencia.Open();
}

void U_EdocImpressaoBoleto::AbreEmpresa(db::TQuery& Parametros, db::TQuery& DadosCedente, db::TQuery& Linha) {
    Parametros.Close();
    Parametros.ParamByName("codigo_empresa").SetAsVariant(Linha.FieldByName("CODIGO_EMPRESA").AsVariant());
    Parametros.Open();
    DadosCedente.Close();
    DadosCedente.ParamByName("EMPRESA").SetAsVariant(Linha.FieldByName("EMPRESA_LOCAL").AsVariant());
    DadosCedente.Open();
}
