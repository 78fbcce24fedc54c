// The slip object filled from the current title: payee, account, amounts,
// instruction lines by billing method and value option, payer, guarantor
// and the PIX charge data.
#include <cmath>
#include <string>

#include "db/Query.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

void TF_eDocImpressaoBoleto::PreencheBoleto(int OpcaoValor) { PreencheBoleto(OpcaoValor, false); }

void TF_eDocImpressaoBoleto::PreencheBoleto(int OpcaoValor, bool Laser) {
    db::TQuery& row = *Q_Impressao_Boleto_Laser;
    auto S = [&](const char* c) { return row.FieldByName(c).AsString(); };
    auto F = [&](const char* c) { return row.FieldByName(c).AsFloat(); };
    auto I = [&](const char* c) { return int(row.FieldByName(c).AsInteger()); };
    auto cedente = [&](const char* c) { return Q_DadosCedente->FieldByName(c).AsString(); };
    TgbTitulo& b = *gbBoleto;
    TgbContaBancaria& conta = b.Cedente.ContaBancaria;
    const int banco = int(std::llround(Codigo_Banco));

    // 1-5: place of payment, dates, instalment and the bank as the slip prints it
    U_EdocImpressaoBoleto::PreencheCabecalhoBoleto(b, row, banco);
    b.Cedente.LinhaDigitavelRecibPagador = S("LINHA_DIGITAVEL_RECIB_PAGADOR");

    // 6-10: the payee's codes
    b.Cedente.Nome = !S("NOME_CEDENTE").empty() ? S("NOME_CEDENTE") : cedente("CEDENTE");
    if (!Laser && (banco == 604 || (banco == 594 && !S("NOME_BENEFICIARIO").empty())))
        b.Cedente.Nome = S("NOME_BENEFICIARIO");
    U_EdocImpressaoBoleto::LimpaAvalistaEEnderecoCedente(b);
    if (I("IMPRIME_ENDERECO_CEDENTE") == 1) b.Cedente.EnderecoCedente = S("ENDERECO_CEDENTE");
    b.Cedente.IdentificacaoEmpresa = S("IDENTIFICACAO_EMPRESA_COBRANCA");
    b.Cedente.CodigoEmpresaBanco = S("CODIGO_EMPRESA_BANCO");
    U_EdocImpressaoBoleto::PreencheCodigoCedente(b.Cedente, row, banco, Laser);

    // 11-20: the account, the payee's own address where the bank prints it
    // and the agency data
    U_EdocImpressaoBoleto::PreencheContaBoleto(b, row, *Q_DadosCedente, *Q_AgenciaBoleto, Banco_Correspondente);
    conta.NossoNumeroRegraPadrao = I("NOSSO_NUMERO_REGRA_PADRAO");
    conta.BoletoResponsabilidade = S("BOLETO_RESPONSABILIDADE").empty() ? "B" : S("BOLETO_RESPONSABILIDADE");
    conta.PostoAgencia = Q_AgenciaBoleto->FieldByName("POSTO_AGENCIA").AsString();
    if (!Laser) {
        V_PostoAgencia = conta.PostoAgencia;
        V_DadosAgenciaBoleto = conta.CodigoAgencia + "|" + conta.DigitoAgencia + "|" +
                               conta.CodigoAgenciaCorrespondente + "|" + conta.DigitoAgenciaCorrespondente + "|" +
                               conta.NumeroContaCorrespondente + "|" + conta.DigitoContaCorrespondente;
    }
    Q_AgenciaBoleto->Close();

    // 21-25
    b.DataDocumento = row.FieldByName("DATA_EMISSAO").AsDateTime();
    b.NumeroDocumento = U_KORVA::LimpaNomeArquivo(S("NUMERO_TITULO"));
    b.DataProcessamento = rtl::Now();
    b.NossoNumero = NumeroBoletoTitulo;
    b.Carteira = U_EdocImpressaoBoleto::Carteira(banco, row.FieldByName("CARTEIRA_IMPRESSAO").AsVariant(),
                                                 I("COBRANCA_REGISTRADA"), I("TIPO_COBRANCA_CARTEIRA"),
                                                 Metodo_Faturamento, S("CARTEIRA"));
    b.ValorDocumento = F("VALOR");

    // 26: an updated value already holds discounts, interest and fine
    if (OpcaoValor != 2) {
        if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
            b.ValorAbatimento = F("VALOR_DESCONTO");
            if (Metodo_Faturamento == "METODO_E") b.DataAbatimento = row.FieldByName("DATA_DESCONTO").AsDateTime();
        } else {
            b.DataDesconto = row.FieldByName("DATA_DESCONTO").AsDateTime();
            b.ValorDesconto = F("VALOR_DESCONTO");
        }
        b.ValorMoraJuros = Calculo_Mora == "METODO_C" ? F("VALOR") * F("MORA_DIARIA") / 100 : F("MORA_DIARIA");
    } else {
        // The slip object serves every title of the run: an earlier title's
        // discount or interest would print beside a value that holds them.
        b.ValorDesconto = b.ValorAbatimento = b.ValorMoraJuros = 0;
        b.DataDesconto = b.DataAbatimento = rtl::TDateTime();
    }

    // 27: instruction lines
    b.GeraObsevacaoPadraoVariaveis = 0;
    b.Instrucoes.Clear();
    ObservacaoAdicionada = false;
    ObservacaoBanco.clear();
    // Only this title's own observation may hold back its abatement amount
    // or its fixed protest line: a title without one starts clean.
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    Q_Observacao_Banco->Close();
    Q_Observacao_Banco->ParamByName("BANCO").SetAsFloat(
        conta.BancoCorrespondente.empty() ? Codigo_Banco : rtl::StrToFloat(conta.BancoCorrespondente));
    Q_Observacao_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(F("SEQ_CONTA_CORRENTE_DEFAULT"));
    Q_Observacao_Banco->Open();
    const rtl::Variant observacao = Q_Observacao_Banco->FieldByName("OBSERVACAO_BOLETO").AsVariant();
    if (!observacao.IsNull()) {
        if (conta.BancoCorrespondente != "320") b.Instrucoes.Add("  ");
        const int padrao = int(Q_Observacao_Banco->FieldByName("GERAR_OBS_PADRAO_VARIAVEIS").AsInteger());
        b.GeraObsevacaoPadraoVariaveis = padrao;
        ObservacaoBanco = SubstituiTagsObservacao(rtl::VarToStr(observacao), padrao, OpcaoValor);
        b.Instrucoes.Add(ObservacaoBanco);
        ObservacaoAdicionada = true;
    }
    if (!Laser) V_ObservacaoBoleto = rtl::VarToStr(observacao);
    Q_Observacao_Banco->Close();

    // 28, the species: the laser print sets it here, so that the invoice
    // species the lines below may give stands.
    auto especie = [&] {
        const std::string e = rtl::Trim(S("ESPECIE_BOLETO"));
        if (e == "DM")
            b.EspecieDocumento = edDuplicataMercantil;
        else if (e == "DMI")
            b.EspecieDocumento = edDuplicataMercantialIndicacao;
    };
    if (Laser) especie();

    const std::string multa = rtl::FloatToStr(F("MULTA"));
    if (Metodo_Faturamento == "METODO_B" && I("EMPRESA_LOCAL") == 1) {
        if (!Laser) {
            b.Instrucoes.Add("  ");
            b.Instrucoes.Add(F("VALOR") > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                              : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        }
        b.Instrucoes.Add("  ");
        b.Instrucoes.Add("C.N.P.J./CEDENTE - " + cedente("CGC"));
        b.Instrucoes.Add("  ");
        if (!ObservacaoAdicionada) {
            b.Instrucoes.Add("  ");
            b.Instrucoes.Add("  ");
        }
        b.Instrucoes.Add("(" + S("CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " + rtl::FloatToStr(F("NOTA_SAIDA")) + ")");
    } else if (Metodo_Faturamento == "METODO_E" && !ObservacaoAdicionada) {
        if (banco == 453) {
            b.EspecieDocumento = edFatura;
            if (OpcaoValor != 2) b.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
            b.Instrucoes.Add("Sujeito a protesto apos 05 dias do vencimento");
        } else if (conta.BancoCorrespondente != "320") {
            b.EspecieDocumento = edFatura;
            if ((banco != 1 || Laser) && OpcaoValor != 2) b.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
            const char* protesto = "Sujeito a protesto apos 03 dias do vencimento";
            if (Laser && ObservacaoDiasProtesto == 0) b.Instrucoes.Add(protesto);
            b.Instrucoes.Add("***Ordem de pagamento nao quita o boleto***");
            if (!Laser && ObservacaoDiasProtesto == 0) b.Instrucoes.Add(protesto);
        }
    } else if (Metodo_Faturamento == "METODO_H" && banco == 107) {
        b.EspecieDocumento = edFatura;
        if (OpcaoValor != 2)
            b.Instrucoes.Add("Após o vencimento cobrar R$" + rtl::FormatFloat(",0.00", F("VALOR") * F("MULTA")) +
                             " diários, referentes a mora.");
        b.Instrucoes.Add("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    if (OpcaoValor == 2 && !Laser) {
        b.Instrucoes.Add("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        b.Instrucoes.Add("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }

    // 28-32
    if (!Laser) especie();
    b.Sacado.Nome = S("NOME_CLIENTE");
    if (S("TIPO_INSCRICAO") == "F") {
        b.Sacado.TipoInscricao = tiPessoaFisica;
        // The managers' query reads the CPF as the register keeps it, with
        // its dots and dash; the slip's mask lays in its eleven digits, as
        // the billed note's laser slip does.
        b.Sacado.NumeroCPFCGC = U_Geral::CPF11Digitos(S("CNPJ_CLIENTE"));
    } else {
        b.Sacado.TipoInscricao = tiPessoaJuridica;
        b.Sacado.NumeroCPFCGC = U_Geral::CNPJ14Digitos(S("CNPJ_CLIENTE"));
    }
    b.Sacado.Endereco.Rua = S("ENDERECO");
    b.Sacado.Endereco.SetCEP(rtl::Copy(S("CEP"), 1, 8));
    b.Sacado.Endereco.Bairro = S("BAIRRO");
    b.Sacado.Endereco.Cidade = S("CIDADE");
    b.Sacado.Endereco.SetEstado(rtl::Copy(S("UF"), 1, 2));
    const bool descontoNoBoleto = Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1;
    b.DescontoAbatimento = descontoNoBoleto && ObservacaoValorAbatimento == 0 ? F("DESCONTO_ABATIMENTO") : 0.0;
    if (!Banco_Correspondente.IsNullOrEmpty() || I("IMPRIME_SACADOR_AVALISTA") == 1) {
        b.SacadoAvalista.Nome = S("SACADOR_AVALISTA");
        b.SacadoAvalista.NumeroCPFCGC = NumerosDocumento(S("SACADOR_AVALISTA_CNPJ"));
    }
    if (!Q_ParametrosFinanceiro->IsEmpty())
        b.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro->FieldByName("IMPRIME_COMPROVANTE_ENTREGA").AsInteger() == 1 ? aSim : aNao;
}

void TF_eDocImpressaoBoleto::PreencheEmissaoQrCode() { PreencheEmissaoQrCode(false); }

void TF_eDocImpressaoBoleto::PreencheEmissaoQrCode(bool Laser) {
    db::TQuery& row = *Q_Impressao_Boleto_Laser;
    db::TQuery& pc = *Q_ParametrosCobranca;
    auto P = [&](const char* c) { return pc.FieldByName(c).AsString(); };
    TgbTitulo& b = *gbBoleto;
    TEmissaoQrCode& q = b.EmissaoQrCode;
    // The laser print never asks the bank for a charge: without collection
    // parameters it draws none.
    if (Laser && pc.IsEmpty()) {
        q.Gerar = 0;
        return;
    }
    q.Gerar = int(pc.FieldByName("QR_CODE_GERAR").AsInteger());
    q.ChavePIX = P("QR_CODE_CHAVE_PIX");
    q.RecebedorNome = b.Cedente.Nome;
    auto ou = [&](const std::string& v, const char* coluna) {
        return v.empty() && !Laser ? row.FieldByName(coluna).AsString() : v;
    };
    q.RecebedorCEP = ou(b.Cedente.Endereco.CEP(), "CEP_CEDENTE");
    q.RecebedorCidade = ou(b.Cedente.Endereco.Cidade, "CIDADE_CEDENTE");
    q.RecebedorUF = ou(b.Cedente.Endereco.Estado(), "UF_CEDENTE");
    q.Ambiente = 1;
    q.TimeOut = 90000;
    q.CodigoBanco = Codigo_Banco;
    q.ClientID = P("QR_CODE_CLIENT_ID");
    q.ClientSecret = P("QR_CODE_CLIENT_SECRET");
    q.ArqChavePrivada = P("QR_CODE_CAMINHO_ARQ_KEY");
    q.ArqCertificado = P("QR_CODE_CAMINHO_CERTIFICADO");
    q.CompradorDocumento = b.Sacado.NumeroCPFCGC;
    q.CompradorNome = b.Sacado.Nome;
    q.Vencimento = b.DataVencimento;
    q.DiasPagarAposVenc = 0;
    q.ValorOriginal = double(b.ValorDocumento);
    if (!Laser) q.ValorAbatimento = 0;
    q.MultaModaliade = 0;
    q.MultaValorPerc = 0;
    q.JurosModaliade = 0;
    q.JurosValorPerc = 0;
    q.DescontoModaliade = 0;
    q.DescontoValorPerc = 0;
    if (Laser) return;
    q.AlterarValor = false;
    // Two days of grace past the due date, counted on the server's clock.
    const double dias = std::trunc(double(b.DataVencimento) - double(U_KORVA::RetornaDataServidor()));
    q.TempoExpiracao = int((dias + 2) * 86400);
    q.TXID = row.FieldByName("QR_CODE_ID_TX").AsString();
    q.idLocation = row.FieldByName("QR_CODE_ID_LOCATION").AsString();
    q.Location = row.FieldByName("QR_CODE_LOCATION").AsString();
}

std::string U_EdocImpressaoBoleto::Carteira(int banco, const rtl::Variant& CarteiraImpressao, int CobrancaRegistrada,
                                            int TipoCobranca, const std::string& MetodoFaturamento,
                                            const std::string& CarteiraEspecie) {
    const bool cobrancaComum = TipoCobranca == 0;
    if (!CarteiraImpressao.IsNull()) {
        if (banco == 741) return "19";
        if (banco == 399 && CobrancaRegistrada == 1 && cobrancaComum) return "CSB";
        if (banco == 399 && CobrancaRegistrada == 0 && cobrancaComum) return "CNR";
        return rtl::VarToStr(CarteiraImpressao);
    }
    if (banco == 453) return "CS-46";
    if (banco == 422 && MetodoFaturamento == "METODO_H") return "02";
    if (banco == 399) return CobrancaRegistrada == 1 ? "CSB" : "CNR";
    if (banco == 741) return "19";
    return CarteiraEspecie;
}

void U_EdocImpressaoBoleto::PreencheCodigoCedente(TgbCedente& c, db::TQuery& row, int Banco, bool Laser) {
    auto S = [&](const char* col) { return row.FieldByName(col).AsString(); };
    auto F = [&](const char* col) { return row.FieldByName(col).AsFloat(); };
    if (Banco == 707 && !Laser) {
        c.CodigoCedente = rtl::FormatFloat("000000000", F("CODIGO_CEDENTE_DAYCOVAL"));
        c.DigitoCodigoCedente = S("DIGITO_CEDENTE_DAYCOVAL");
    } else {
        const bool sete = !Laser && Banco == 33 && rtl::Length(S("CODIGO_CEDENTE")) <= 7;
        c.CodigoCedente = rtl::FormatFloat(sete ? "0000000" : "000000000", F("CODIGO_CEDENTE"));
        c.DigitoCodigoCedente = S("DIGITO_CEDENTE");
    }
    // Both enter the bar code, so every print of a title takes them alike,
    // and sets them for every title: the slip object serves all of a form's
    // prints, and what the title before left would change this one's code.
    if (Banco == 707 || Banco == 224)
        c.CodigoConvenio = S("OPERACAO_DAYCOVAL");
    else if (Banco == 246 || Banco == 643)
        c.CodigoConvenio = S("CODIGO_CONVENIO_PAGAMENTO");
    else
        c.CodigoConvenio = S("CODIGO_EMPRESA_BANCO");
    c.Cedente7posicoes = Banco == 104 && rtl::Length(S("CODIGO_CEDENTE")) == 7;
}

void U_EdocImpressaoBoleto::PreencheContaBoleto(TgbTitulo& b, db::TQuery& row, db::TQuery& DadosCedente,
                                                db::TQuery& Agencia, const rtl::Variant& BancoCorrespondente) {
    auto S = [&](const char* c) { return row.FieldByName(c).AsString(); };
    auto I = [&](const char* c) { return int(row.FieldByName(c).AsInteger()); };
    auto cedente = [&](const char* c) { return DadosCedente.FieldByName(c).AsString(); };
    TgbContaBancaria& conta = b.Cedente.ContaBancaria;
    conta.NumeroConta = S("CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = S("DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = S("TIPO_CONTA");
    conta.BancoCorrespondente = BancoCorrespondente.IsNullOrEmpty() ? std::string() : rtl::VarToStr(BancoCorrespondente);
    conta.UsoBanco = S("USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = I("IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = S("CIP");
    b.AceiteDocumento = S("ACEITE_COBRANCA") == "S" ? adSim : adNao;
    if (row.FieldByName("CODIGO_BANCO").AsInteger() == 453) {
        const std::string id = S("IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = rtl::Copy(id, 5, 2);
        conta.NumeroContrato = rtl::Copy(id, 7, 7);
        conta.DigitoContrato = rtl::Copy(id, 14, 1);
    }
    if (conta.BancoCorrespondente == "320") {
        b.Cedente.RazaoSocial = cedente("CEDENTE");
        b.Cedente.NumeroCPFCGC = U_Geral::CNPJ14Digitos(cedente("CGC"));
        b.Cedente.Endereco.Rua = cedente("ENDERECO");
        b.Cedente.Endereco.SetCEP(rtl::Copy(cedente("CEP"), 1, 8));
        b.Cedente.Endereco.Bairro = cedente("BAIRRO");
        b.Cedente.Endereco.Cidade = cedente("CIDADE");
        b.Cedente.Endereco.SetEstado(rtl::Copy(cedente("UF"), 1, 2));
    }
    if (conta.Banco.Codigo() == "399" && I("COBRANCA_REGISTRADA") == 0) {
        b.Cedente.Endereco.Rua = S("ENDERECO_CEDENTE");
        b.Cedente.Endereco.Complemento = S("COMPLEMENTO_CEDENTE");
    }
    auto ag = [&](const char* c) { return Agencia.FieldByName(c).AsString(); };
    conta.CodigoAgencia = ag("CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = ag("DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = ag("CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = ag("DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = ag("NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = ag("DIGITO_CONTA_CORRESPONDENTE");
}

TgbTitulo* U_EdocImpressaoBoleto::NovoBoleto(rtl::TComponent* Dono) {
    auto* b = new TgbTitulo(Dono);
    b->SetName("gbBoleto");
    b->TipoOcorrencia = toRemessaRegistrar;
    b->LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    b->AceiteDocumento = adNao;
    b->ImprimeComprovanteEntrega = aNao;
    b->ImprimeFichaRegistro = tNao;
    b->EspecieDocumento = edRecibo;
    b->EmissaoBoleto = ebClienteEmite;
    b->Cedente.TipoInscricao = tiPessoaFisica;
    b->Sacado.TipoInscricao = tiPessoaFisica;
    b->SacadoAvalista.TipoInscricao = tiPessoaFisica;
    return b;
}

void U_EdocImpressaoBoleto::LimpaAvalistaEEnderecoCedente(TgbTitulo& b) {
    b.Cedente.EnderecoCedente.clear();
    b.SacadoAvalista.Nome.clear();
    b.SacadoAvalista.NumeroCPFCGC.clear();
}

void U_EdocImpressaoBoleto::PreencheCabecalhoBoleto(TgbTitulo& b, db::TQuery& row, int Banco) {
    auto S = [&](const char* c) { return row.FieldByName(c).AsString(); };
    auto I = [&](const char* c) { return int(row.FieldByName(c).AsInteger()); };
    b.LocalPagamento = row.FieldByName("LOCAL_PAGAMENTO").IsNull()
                           ? (Banco == 341 ? "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ" : S("CIDADE"))
                           : S("LOCAL_PAGAMENTO");
    b.DataVencimento = row.FieldByName("DATA_VENCIMENTO").AsDateTime();
    b.DataJuliana = S("VENCIMENTO_JULIANO");
    b.Parcela = S("PARCELA");
    b.TipoIdentificadorBoleto = I("TIPO_IDENTIFICADOR_BOLETO");
    b.CobrancaRegistrada = I("COBRANCA_REGISTRADA");
    // Banks 107 and 741 issue their slips through bank 237.
    b.Cedente.ContaBancaria.Banco.SetCodigo(Banco == 107 || Banco == 741 ? std::string("237") : S("CODIGO_BANCO"));
}
