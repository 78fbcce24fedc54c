// The generation run: over the selected titles (or the titles of the
// selected invoices) it reuses a stored slip or makes a new one (number,
// filling, digitable line, PIX charge, PDF, stored copy, notification) and
// at the end shows or prints the collected slips as one document.
#include <cmath>
#include <string>

#include "db/Query.h"
#include "finance/banks/U_HomologacaoBoleto.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slips/generation/U_MensagemNossoNumero.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_EdocImpressaoBoleto {

void LinhasObservacao(const std::string& Observacao, const rtl::TStringList& Instrucoes, std::string (&Linhas)[8]) {
    for (auto& l : Linhas) l.clear();
    if (!rtl::Trim(Observacao).empty()) {
        std::string texto;
        for (char c : Observacao)
            if (c != '\r' && c != '\n') texto += c;
        for (int i = 0; i < 8;) {
            const auto ponto = texto.find('.');
            if (ponto == std::string::npos) break;
            const std::string frase = rtl::Trim(texto.substr(0, ponto + 1));
            texto.erase(0, ponto + 1);
            // A sentence whose tags all came out empty left only its point:
            // no line of its own.
            if (frase != ".") Linhas[i++] = rtl::Copy(frase, 1, 70);
        }
        return;
    }
    for (int i = 0; i < 8 && i < Instrucoes.Count(); ++i) Linhas[i] = rtl::Copy(Instrucoes[i], 1, 70);
}

}  // namespace U_EdocImpressaoBoleto

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                                         rtl::TDateTime DataBase, const std::string& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado) {
    db::TQuery& q = *Q_Impressao_Boleto_Laser;
    const bool automatico = Origem == "A";
    SemEntrega = false;

    q.Close();
    q.SQL().Clear();
    VDivergenciaHomologacao = false;
    q.SQL().SetText(SqlBoletoDaTela());
    SelecionaCriterio(automatico, automatico ? " ORDER BY t.nota_saida, t.sequencial_titulo_receber "
                                             : " ORDER BY t.sequencial_titulo_receber ");
    q.ParamByName("DATA_BASE").SetAsDateTime(DataBase);
    q.ParamByName("OPCAO_VALOR").SetAsInteger(OpcaoValor);
    q.Open();
    q.First();
    if (q.IsEmpty()) Falha("Não há boletos a serem impressos!");

    if (rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty()) {
        if (q.FieldByName("CODIGO_BANCO").IsNull())
            Falha("O título referente a nota " + q.FieldByName("nota_saida").AsString() +
                  " não esta relacionado a nenhum banco!");
        if (q.FieldByName("Conta_Corrente_Default").IsNull())
            Falha("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
    }

    if (!U_KORVA::DLLCarregavel("PDFSplitMerge.DLL") || !U_KORVA::DLLCarregavel("pdfkit.dll")) {
        try {
            U_KORVA::RegistraPDFSplitMerge(false);
        } catch (const std::exception&) {
            const std::string msg =
                "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ";
            if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(msg);
            vcl::MessageDlg(msg, vcl::mtError, {vcl::mbOK});
        }
    }

    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA").SetAsVariant(q.FieldByName("codigo_empresa").AsVariant());
    Q_ParametrosFinanceiro->Open();
    U_EdocImpressaoBoleto::AbreEmpresa(*Q_Parametros, *Q_DadosCedente, q);

    rtl::TStringList boletos;
    rtl::TStringList mensagemInstrucao;
    bool resultado = true;
    bool imprime = false;
    // Whether the last title's PIX charge failed: it has no slip, so the run
    // cannot report success for it.
    bool pixFalhou = false;

    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName("SITUACAO_APROVACAO").AsString() != "A" && !SomenteLinhaDigitavel)
            Falha("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não "
                  "autorizada!");

        const double titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        bool envia = Enviar;
        bool inclui = true;
        if (automatico && Enviar && q.FieldByName("NAO_EMITE_BOLETO_FATURAMENTO").AsInteger() == 1) {
            envia = false;
            inclui = false;
        } else if (EnviaBoletoApenasSeNaoExistir() == 1) {
            const bool existe = ExisteBoletoGerado(titulo);
            inclui = imprime = !existe;
        } else {
            inclui = imprime = true;
        }

        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        pixFalhou = false;

        // A supplier-financed title keeps the slip the financier registered.
        if (!rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty()) regerar = false;

        std::string caminho;
        bool encontrado = false;
        if (!regerar) {
            caminho = carregarBoleto(titulo);
            encontrado = !caminho.empty();
            if (encontrado && Operacao == "N") {
                if (GerarNotificacaoEnvioBoleto(titulo, envia)) {
                    resultado = true;
                } else {
                    imprime = false;
                    regerar = false;
                    resultado = false;
                }
            } else if (encontrado) {
                resultado = true;
            }
        }

        if (regerar || (!encontrado && !SomenteGerado)) {
            PreparaTitulo(q);

            // Warns when the range is ending or ended; the run goes on anyway.
            U_MensagemNossoNumero::AcabouFaixaNN(banco_NN, sequencial_conta);

            gbBoleto->TipoImpressaoBoleto =
                Q_ParametrosCobranca->IsEmpty() ? 0 : Q_ParametrosCobranca->FieldByName("IMPRIME_BOLETO").AsInteger();

            if (q.FieldByName("UTILIZA_COBREBEMX").AsInteger() == 1) {
                if (Codigo_Banco == 104) NumeroBoletoTitulo = rtl::Copy(NumeroBoletoTitulo, 2);
                ImprimeBoletoCobreBemX();
                rtl::Abort();
            }

            PreencheBoleto(OpcaoValor);

            const std::string linhaDigitavel = gbBoleto->CodigoBarra()->LinhaDigitavel();
            const std::string localPagamento = rtl::Copy(gbBoleto->LocalPagamento, 1, 70);
            std::string linhas[8];
            U_EdocImpressaoBoleto::LinhasObservacao(ObservacaoBanco, gbBoleto->Instrucoes, linhas);

            if (ImpressaoBoletoPelaTelaTituloReceber) {
                VDivergenciaHomologacao = false;
                U_HomologacaoBoleto::VerificaHomologacaoParametrosBoleto(*this);
                // The title screens read the flag after the run to show the
                // divergence report.
                VDivergenciaHomologacao = U_HomologacaoBoleto::ExisteDivergenciaHomologacao();
            }

            std::string qrCode, idLocation, location, idTx, chavePix;
            if (!Q_ParametrosCobranca->IsEmpty() && Q_ParametrosCobranca->FieldByName("QR_CODE_GERAR").AsInteger() == 1) {
                PreencheEmissaoQrCode();
                const TQrCodePIX& pix = gbBoleto->GerarLocationPix();
                qrCode = pix.QrCode;
                idLocation = pix.idLocation;
                location = pix.Location;
                idTx = pix.IdTX;
                chavePix = gbBoleto->EmissaoQrCode.ChavePIX;
                if (rtl::Trim(qrCode).empty() || rtl::Trim(idLocation).empty()) {
                    pixFalhou = true;
                    inclui = false;
                    // No slip for this title: a receivable-title batch raises
                    // it (the screens record it for the title); any other run
                    // says it in the open manager's log, or to the clerk, and
                    // goes on.
                    const std::string msg = "Não foi possível gerar o QR Code PIX do título " +
                                            rtl::Trim(q.FieldByName("NUMERO_TITULO").AsString()) + "!";
                    if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(msg);
                    if (!U_EdocImpressaoBoleto::RegistraNoLog(msg)) vcl::MessageDlg(msg, vcl::mtError, {vcl::mbOK});
                }
            } else {
                gbBoleto->EmissaoQrCode.Gerar = 0;
            }

            if (!pixFalhou) {
                // A failing PDF, store or notification raises: the run ends
                // there, earlier titles keep their slips.
                caminho = gbBoleto->GerarPDF("X", Origem, mensagemInstrucao);
                GravaBoletoGerado(caminho, Origem, qrCode, idLocation, location, idTx, chavePix, mensagemInstrucao,
                                  localPagamento, linhas, linhaDigitavel, Justificativa,
                                  q.FieldByName("VALOR").AsFloat(), titulo);
                resultado = true;
                if (automatico) {
                    if (!GerarNotificacaoEnvioBoleto(titulo, envia)) {
                        imprime = false;
                        resultado = false;
                    }
                } else {
                    GerarNotificacaoEnvioBoleto(titulo, caminho, envia);
                    resultado = true;
                }
            }
        } else if (SomenteGerado && caminho.empty()) {
            inclui = false;
        }

        if (inclui) boletos.Add(caminho);
    }

    // A run left with nothing to print because its title lost the PIX charge
    // has said so already.
    if (imprime && Faturamento == 0 && (boletos.Count() > 0 || !pixFalhou)) {
        resultado = ImprimeBoletosGerados(boletos);
        SemEntrega = !resultado && boletos.Count() > 0;
    }
    return resultado && !pixFalhou;
}
