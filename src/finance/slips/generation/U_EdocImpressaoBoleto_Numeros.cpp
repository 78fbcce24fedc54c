// Slip numbers from the database and the stored slips of a title: whether
// there is one, the newest written to a temporary file, and a new one stored.
#include <cctype>
#include <memory>
#include <string>

#include "db/Database.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace {

std::unique_ptr<db::TQuery> Consulta(rtl::TComponent* dono) {
    auto q = std::make_unique<db::TQuery>(dono);
    q->SetDatabaseName("Data_Base");
    return q;
}

rtl::Bytes LeArquivo(const std::string& Caminho) {
    const std::string dados = rtl::ReadFileText(Caminho);
    return rtl::Bytes(dados.begin(), dados.end());
}

}  // namespace

std::string TF_eDocImpressaoBoleto::GeraNossoNumero() {
    return U_EdocImpressaoBoleto::GeraNossoNumero(
        Q_Impressao_Boleto_Laser->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
}

std::string U_EdocImpressaoBoleto::GeraNossoNumero(double SequencialTitulo) {
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    if (!base->InTransaction()) base->StartTransaction();
    try {
        auto q = Consulta(nullptr);
        q->SetDatabaseName("data_base");
        q->SQL().Add("begin                                                                          ");
        q->SQL().Add("  korva_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);  ");
        q->SQL().Add("end;                                                                           ");
        q->ParamByName("p_sequencial_titulo_receber").SetAsFloat(SequencialTitulo);
        q->ExecSQL();
        // The number is the database's: whatever was pending goes with it.
        base->Commit();
    } catch (...) {
        base->Rollback();
        throw;
    }
    return rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO",
                                               "SEQUENCIAL_TITULO_RECEBER", "", rtl::Variant(SequencialTitulo)));
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo) {
    auto q = Consulta(nullptr);
    q->SQL().Add("SELECT /*PRG# 9070*/ 1");
    q->SQL().Add("  FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
    q->SQL().Add(" WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO");
    q->ParamByName("SEQ_BOLETO").SetAsFloat(SequencialTitulo);
    q->Open();
    return !q->IsEmpty();
}

std::string TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    auto q = Consulta(nullptr);
    q->SQL().Add("SELECT /*PRG# 9070*/ T.BOLETO_IMPRESSO, T.NOME_ARQUIVO");
    q->SQL().Add("  FROM KORVA_FIN.TITULO_RECEBER_BOLETO T");
    q->SQL().Add(" WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    q->SQL().Add(" ORDER BY T.DATA_CRIACAO DESC");
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    q->Open();
    if (q->IsEmpty()) return {};
    try {
        q->First();
        std::string nome = rtl::Trim(q->FieldByName("NOME_ARQUIVO").AsString());
        if (nome.empty()) nome = NomeArquivoPadrao(SequencialTitulo);
        // A stored name is only a name: no folder of its own.
        nome = U_KORVA::LimpaNomeArquivo(rtl::ExtractFileName(nome));
        const rtl::Bytes pdf = q->FieldByName("BOLETO_IMPRESSO").AsBytes();
        if (pdf.empty()) return {};
        // The slip's name is known to others: the copy goes to this
        // process's own folder, not the shared one.
        const std::string caminho = rtl::PrivateTempDir() + nome;
        rtl::WriteFileText(caminho, std::string(pdf.begin(), pdf.end()));
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}

std::string TF_eDocImpressaoBoleto::NomeArquivoPadrao(double SequencialTitulo) {
    std::string digitos;
    for (char c : rtl::DateTimeToStr(rtl::Now()))
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    return "Tit" + rtl::FloatToStr(SequencialTitulo) + digitos + ".pdf";
}

bool TF_eDocImpressaoBoleto::GravaBoletoGerado(const std::string& Caminho, const std::string& Origem,
                                               const std::string& QrCodeCopiaCola, const std::string& QrCodeIdLocation,
                                               const std::string& QrCodeLocation, const std::string& QrCodeIdTx,
                                               const std::string& QrCodeChavePix,
                                               const rtl::TStringList& MensagemInstrucao,
                                               const std::string& LocalPagamento,
                                               const std::string (&LinhaInstrucao)[8],
                                               const std::string& LinhaDigitavel, const std::string& Justificativa,
                                               double Valor, double SequencialTitulo) {
    const rtl::Bytes pdf = LeArquivo(Caminho);
    const std::string nome = rtl::ExtractFileName(Caminho);
    auto linhas = [&](db::TQuery& q) {
        for (int i = 0; i < 8; ++i)
            q.ParamByName("LINHA_INSTRUCAO_" + std::to_string(i + 1)).SetAsString(rtl::Copy(LinhaInstrucao[i], 1, 70));
    };
    if (ID_SERASA_PEFIN_ITEM != 0) {
        auto q = Consulta(nullptr);
        q->SQL().Add("UPDATE /*PRG# 9070*/ KORVA_FIN.SERASA_PEFIN_ITEM");
        q->SQL().Add("   SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, NOME_ARQUIVO = :NOME_ARQUIVO,");
        q->SQL().Add("       LINHA_DIGITAVEL = :LINHA_DIGITAVEL, LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO,");
        q->SQL().Add("       LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2 = :LINHA_INSTRUCAO_2,");
        q->SQL().Add("       LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4 = :LINHA_INSTRUCAO_4,");
        q->SQL().Add("       LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6 = :LINHA_INSTRUCAO_6,");
        q->SQL().Add("       LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8 = :LINHA_INSTRUCAO_8");
        q->SQL().Add(" WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM");
        q->ParamByName("BOLETO_IMPRESSO").SetAsBlob(pdf);
        q->ParamByName("NOME_ARQUIVO").SetAsString(nome);
        q->ParamByName("LINHA_DIGITAVEL").SetAsString(LinhaDigitavel);
        q->ParamByName("LOCAL_PAGAMENTO").SetAsString(rtl::Copy(LocalPagamento, 1, 70));
        linhas(*q);
        q->ParamByName("ID_SERASA_PEFIN_ITEM").SetAsFloat(ID_SERASA_PEFIN_ITEM);
        q->ExecSQL();
        return true;
    }

    auto ins = Consulta(nullptr);
    ins->SQL().Add("INSERT /*PRG# 9070*/ INTO KORVA_FIN.TITULO_RECEBER_BOLETO");
    ins->SQL().Add("  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,");
    ins->SQL().Add("   USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO,");
    ins->SQL().Add("   LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4,");
    ins->SQL().Add("   LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8,");
    ins->SQL().Add("   MENSAGEM_COMPLETA, JUSTIFICATIVA, QR_CODE_COPIA_COLA, QR_CODE_ID_LOCATION,");
    ins->SQL().Add("   QR_CODE_LOCATION, QR_CODE_ID_TX, QR_CODE_CHAVE_PIX)");
    ins->SQL().Add("VALUES (KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,");
    ins->SQL().Add("   :BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO,");
    ins->SQL().Add("   :LINHA_INSTRUCAO_1, :LINHA_INSTRUCAO_2, :LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4,");
    ins->SQL().Add("   :LINHA_INSTRUCAO_5, :LINHA_INSTRUCAO_6, :LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8,");
    ins->SQL().Add("   :MENSAGEM_COMPLETA, :JUSTIFICATIVA, :QR_CODE_COPIA_COLA, :QR_CODE_ID_LOCATION,");
    ins->SQL().Add("   :QR_CODE_LOCATION, :QR_CODE_ID_TX, :QR_CODE_CHAVE_PIX)");
    ins->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    ins->ParamByName("NOME_ARQUIVO").SetAsString(nome);
    ins->ParamByName("BOLETO_IMPRESSO").SetAsBlob(pdf);
    ins->ParamByName("ORIGEM").SetAsString(Origem);
    ins->ParamByName("VALOR_BOLETO").SetAsFloat(Valor);
    linhas(*ins);
    ins->ParamByName("MENSAGEM_COMPLETA").SetAsString(MensagemInstrucao.Text());
    ins->ParamByName("JUSTIFICATIVA").SetAsString(Justificativa);
    ins->ParamByName("QR_CODE_COPIA_COLA").SetAsString(QrCodeCopiaCola);
    ins->ParamByName("QR_CODE_ID_LOCATION").SetAsString(QrCodeIdLocation);
    ins->ParamByName("QR_CODE_LOCATION").SetAsString(QrCodeLocation);
    ins->ParamByName("QR_CODE_ID_TX").SetAsString(QrCodeIdTx);
    ins->ParamByName("QR_CODE_CHAVE_PIX").SetAsString(QrCodeChavePix);
    ins->ExecSQL();

    auto upd = Consulta(nullptr);
    upd->SQL().Add("UPDATE /*PRG# 9070*/ KORVA_FIN.TITULO_RECEBER");
    upd->SQL().Add("   SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL_BOLETO, QR_CODE_COPIA_COLA = :QR_CODE_COPIA_COLA,");
    upd->SQL().Add("       QR_CODE_ID_LOCATION = :QR_CODE_ID_LOCATION, QR_CODE_LOCATION = :QR_CODE_LOCATION,");
    upd->SQL().Add("       QR_CODE_ID_TX = :QR_CODE_ID_TX, QR_CODE_CHAVE_PIX = :QR_CODE_CHAVE_PIX");
    upd->SQL().Add(" WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    upd->ParamByName("LINHA_DIGITAVEL_BOLETO").SetAsString(LinhaDigitavel);
    upd->ParamByName("QR_CODE_COPIA_COLA").SetAsString(QrCodeCopiaCola);
    upd->ParamByName("QR_CODE_ID_LOCATION").SetAsString(QrCodeIdLocation);
    upd->ParamByName("QR_CODE_LOCATION").SetAsString(QrCodeLocation);
    upd->ParamByName("QR_CODE_ID_TX").SetAsString(QrCodeIdTx);
    upd->ParamByName("QR_CODE_CHAVE_PIX").SetAsString(QrCodeChavePix);
    upd->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    upd->ExecSQL();
    return true;
}
