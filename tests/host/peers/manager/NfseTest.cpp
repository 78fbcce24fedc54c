// NFS-e through the server: the RPS batch and its answer lines, the queries
// by handle, integration id and RPS, the handle lookup, an RPS already
// there, the key the user writes into "TspdNFSe" through the module's own
// database layer, cancellation, e-mail, print, discard and XML export.
#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "db/Database.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace {

using namespace mgrtest;

const std::string kCnpjNfse = edoc_test::kCnpjEmitente;
// The tests read the answer by position in this list: d[0] is nprotocolo, d[3] situacao, d[7]
// dtAutorizacao and d[10] nprotcanc. A field added in the middle shifts each index after it, and
// the size of 11 checked below.
const std::string kCampos =
    "Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc";

// Only the number and the integration id vary. The two services at 750,25 make 1500,50, the total
// that dadosimpressao repeats, that the print must show as "1.500,50" and the export as "1500.50";
// a change of quantity or price has to follow in those places.
std::vector<std::string> Rps(int numero, int id) {
    return {"INCLUIRRPS",
            "NumeroRps=" + std::to_string(numero),
            "SerieRps=1",
            "DataEmissao=15/01/2024",
            "TipoTributacao=6",
            "CodigoCidadePrestacao=3550308",
            "RazaoSocialTomador=CLIENTE DE SERVIÇOS LTDA",
            "CpfCnpjTomador=11222333000181",
            "InscricaoMunicipalPrestador=555555",
            "QuantidadeServicos=2",
            "DiscriminacaoServico=ABATE E DESOSSA",
            "ValorUnitarioServico=750,25",
            "AliquotaISS=5",
            "IssRetido=2",
            "idIntegracao=" + std::to_string(id),
            "dadosimpressao=NumeroFatura=77|ValorTotalLiquido=1500,5|DataVencimentoFatura=15/02/2024|Observacao=",
            "EmailDestinatario=financeiro@cliente.com.br",
            "SALVARRPS"};
}

std::string Lote(std::initializer_list<std::vector<std::string>> rps) {
    std::vector<std::string> l{"formato=tx2", "padrao=TecnoNFSe", "nomecidade=SAO PAULO"};
    for (const auto& r : rps) l.insert(l.end(), r.begin(), r.end());
    return edoc_test::Texto(l);
}

class NfseTest : public ManagerTest {
protected:
    // The filter goes into the query string as given, so callers write "+and+" between conditions.
    // The answer is split as a single row, so the filter has to pick out one RPS.
    std::vector<std::string> Consultar(const std::string& filtro, const std::string& visao = "visao=TspdNFSe") {
        return Campos(Ok(Get("/ManagerAPIWeb/nfse/consulta?" + kCampos + "&" + visao + "&Filtro=" + filtro)));
    }
    // With one field and a limit of one row, the body is the bare handle, ready to be put into
    // another request. When nothing matches it is a message instead, still an ordinary answer that
    // Ok lets through.
    std::string Handle(int id) {
        return Ok(Get("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=" + kCnpjNfse +
                      "+and+idintegracao=" + std::to_string(id)));
    }
};

TEST_F(NfseTest, BatchIsAnsweredPerRpsAndQueriedEveryWay) {
    // The answer has one line per RPS in the order of the batch: handle, integration id,
    // situation.
    auto linhas = Linhas(Enviar("nfse", Lote({Rps(12, 9001), Rps(13, 9002)})));
    ASSERT_EQ(linhas.size(), 2u);
    auto a = Campos(linhas[0]);
    EXPECT_EQ(a[1], "9001");
    EXPECT_EQ(a[2], "AUTORIZADA");
    EXPECT_EQ(Campos(linhas[1])[1], "9002");

    // The whole answer of the lookup is the handle.
    EXPECT_EQ(Handle(9001), a[0]);
    EXPECT_NE(rtl::UpperCase(Handle(9999)).find("NENHUM"), std::string::npos);

    auto d = Consultar("handle=" + a[0]);
    ASSERT_EQ(d.size(), 11u);
    EXPECT_FALSE(d[0].empty());
    EXPECT_EQ(d[1], "9001");
    EXPECT_EQ(d[3], "AUTORIZADA");
    EXPECT_EQ(d[4], "Sim");
    EXPECT_EQ(d[5], "financeiro@cliente.com.br");
    // No cancellation date while the RPS is authorised; the last test sees this same field filled
    // after cancelling.
    EXPECT_EQ(d[6], "");
    // Date and time as "dd/mm/yyyy hh:nn:ss": 10 + 1 + 8 characters.
    EXPECT_EQ(d[7].size(), 19u);
    EXPECT_EQ(d[8], "12");
    EXPECT_EQ(d[9], "1");
    EXPECT_EQ(Consultar("idintegracao=9002")[8], "13");
    EXPECT_EQ(Consultar("cnpj=" + kCnpjNfse + "+and+nrps=13+and+serie=1", "Visao=TspdNFSe")[1], "9002");

    // The same RPS again: the reader takes its number and series from the line.
    auto enviar = [&](const std::string& lote) {
        return Post("/ManagerAPIWeb/nfse/envia", "arquivo=" + Codificar(lote)).Body;  // answer lines hold errors of their own
    };
    for (const std::string& l : Linhas(enviar(Lote({Rps(12, 9001)})))) {
        EXPECT_NE(l.find("EspdManNFSeJaExiste"), std::string::npos) << l;
        EXPECT_NE(l.find("rps(12)"), std::string::npos) << l;
        EXPECT_NE(l.find("série(1)"), std::string::npos) << l;
    }
    auto sem = Linhas(enviar(Lote({{"INCLUIRRPS", "SerieRps=1", "idIntegracao=9003", "SALVARRPS"}})));
    EXPECT_EQ(sem[0], "EXCEPTION|EspdManNFSeException|Linha 4: RPS sem NumeroRps");
}

TEST_F(NfseTest, KeyWrittenIntoTheServersTableIsTakenUpByTheResolve) {
    const std::string arquivo = dir.Path() + "/manager.db";
    // SetUp opened a database in memory, which a second connection could not reach; the update
    // below needs a file that both can open.
    Abrir(arquivo);
    // Makes the city refuse the batch. The update only touches rows in REJEITADA, so the rest of
    // the test depends on it.
    peer->SetPrefeituraSemChave(true);
    auto a = Campos(Enviar("nfse", Lote({Rps(12, 9001)})));
    ASSERT_EQ(a[2], "REJEITADA");

    // The key dialog's own connection and update, on the server's database.
    db::TDatabase edoc("EdocNFSe");
    edoc.Params().Add("SERVER NAME=" + arquivo);
    edoc.Params().Add("USER NAME=MANAGER");
    edoc.Open();
    db::TQuery q;
    // The query finds its connection by name, so this has to be the name given to the TDatabase
    // above.
    q.SetDatabaseName("EdocNFSe");
    q.SQL().SetText(
        "update \"TspdNFSe\" set nprotocolo = :nprotocolo, dtautorizacao = :dtautorizacao, nnota = :nnota,"
        " codverificacao = :codverificacao, situacao = :situacao where nrps = :nrps and situacao = :rejeitada");
    const rtl::TDateTime hoje = rtl::Date();
    // The protocol packs several values separated by "_", the first being the verification code,
    // here ABCD-XYZW.
    q.ParamByName("nprotocolo").SetAsString("ABCD-XYZW_" + rtl::FormatDateTime("dd/mm/yyyy", hoje) + " 00:00:00_1_2705101");
    q.ParamByName("dtautorizacao").SetAsDate(hoje);
    q.ParamByName("nnota").SetAsString("12");
    // Left empty on purpose: after the resolve the consult returns ABCD-XYZW here, the part of the
    // protocol before its first "_".
    q.ParamByName("codverificacao").SetAsString("");
    q.ParamByName("situacao").SetAsString("ENVIADA");
    q.ParamByName("nrps").SetAsString("12");
    q.ParamByName("rejeitada").SetAsString("REJEITADA");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    // The server already answers with the situation the other connection wrote, before any
    // resolve.
    EXPECT_EQ(Consultar("handle=" + a[0])[3], "ENVIADA");

    // The resolve takes the row from ENVIADA to AUTORIZADA and keeps the date and note number
    // written by the update.
    auto r = Campos(Ok(Post("/ManagerAPIWeb/nfse/resolve", "NomeCidade=CalmaraSP&Handle=" + a[0])));
    EXPECT_EQ(r[0], "OK");
    EXPECT_EQ(r[3], "AUTORIZADA");
    auto d = Consultar("handle=" + a[0]);
    EXPECT_EQ(d[3], "AUTORIZADA");
    EXPECT_EQ(d[7], rtl::FormatDateTime("dd/mm/yyyy", hoje) + " 00:00:00") << "the date the dialog wrote";
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfse/consulta?Campos=codverificacao,nnota&Visao=TspdNFSe&Filtro=handle=" + a[0])),
              "ABCD-XYZW|12");

    // An RPS that is not rejected keeps what it has.
    q.ExecSQL();
    // The parameters are still bound, but the row is now AUTORIZADA, so the condition on REJEITADA
    // matches nothing.
    EXPECT_EQ(q.RowsAffected(), 0);
}

TEST_F(NfseTest, CancelledMailedPrintedDiscardedAndExported) {
    const std::string h = Campos(Enviar("nfse", Lote({Rps(12, 9001)})))[0];
    // Applies to the next batch, so it stands after RPS 12 was authorised and before RPS 14 is
    // sent. The consult joins code and message with " - ".
    peer->RejeitarProximo("E160", "Código de tributação inválido");
    const std::string rejeitado = Campos(Enviar("nfse", Lote({Rps(14, 9004)})))[0];
    EXPECT_EQ(Consultar("handle=" + rejeitado)[2], "E160 - Código de tributação inválido");

    // Here the body is one encoded text of CRLF-separated lines, not a form with an "arquivo"
    // field.
    std::string mail = Ok(Post("/ManagerAPIWeb/nfse/email",
                               Codificar("EmailTomador=compras@cliente.com.br\r\nHandle=" + h + "\r\nCNPJ=" + kCnpjNfse +
                                         "\r\nNomeCidade=SAO PAULO\r\nEmailCCo=\r\nEmailCC=\r\nAssunto=Envio de Nota de "
                                         "Serviço Eletronica - 12\r\nTexto=Segue em anexo")));
    EXPECT_EQ(mail, "OK,E-mail enviado para compras@cliente.com.br");
    EXPECT_EQ(Excecao(Post("/ManagerAPIWeb/nfse/email", Codificar("EmailTomador=a@b.com\r\nHandle=" + rejeitado))).first,
              "EspdManNFSeException");

    std::string url = Ok(Get("/ManagerAPIWeb/nfse/imprime?NomeCidade=SAO%20PAULO&NumRPS=12&SerieRPS=1&ChaveNota=&url=1"));
    // With url=1 the answer is the document's full address; the part Url adds is cut off because
    // Get takes a path. The empty cookie shows that the download asks for no login.
    auto pdf = Get(url.substr(Url("").size()), "");
    EXPECT_EQ(pdf.Body.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.Body.find("1.500,50"), std::string::npos) << "two services of 750,25";

    auto descartar = [&](const std::string& handle) {
        return Post("/ManagerAPIWeb/nfse/descarta", "NomeCidade=" + Codificar("Calmara") + "&handle=" + Codificar(handle));
    };
    // The order matters: the first discard removes the RPS, so the second no longer finds its
    // handle. The authorised one is refused, with its situation in the message.
    EXPECT_EQ(Ok(descartar(rejeitado)), "OK|RPS descartado");
    EXPECT_EQ(Excecao(descartar(rejeitado)).first, "EspdManNFSeHandleNotFoundException");
    EXPECT_NE(Excecao(descartar(h)).second.find("AUTORIZADA"), std::string::npos);

    // The period is the single day of the DataEmissao that Rps writes, since Tipo=EMISSAO selects
    // by issue date.
    std::string exportacao = Ok(Post("/ManagerAPIWeb/nfse/exportaxml",
                                     Codificar("DtInicial=15/01/2024\r\nDtFinal=15/01/2024\r\nNInicial=24323941\r\n"
                                               "NFinal=24323941\r\nTipo=EMISSAO\r\nNomeCidade=CALMARA\r\nURL=1\r\nCNPJ=" +
                                               kCnpjNfse)));
    std::string xml = Get(exportacao.substr(Url("").size()), "").Body;
    EXPECT_NE(xml.find("<Numero>12</Numero><Serie>1</Serie>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ValorServicos>1500.50</ValorServicos>"), std::string::npos);

    // Comes last because the steps above rely on RPS 12 being authorised. It is named by series,
    // number and integration id rather than by handle, and the first field of the answer is the
    // protocol later read as nprotcanc.
    auto canc = Campos(Ok(Post("/ManagerAPIWeb/nfse/cancela", "NomeCidade=SAO PAULO&SerieRPS=1&NumRPS=12&IDIntegracao=9001"
                                                              "&CNPJ=" + kCnpjNfse + "&Grupo=" + kGrupo)));
    EXPECT_EQ(canc[1], "101");
    auto d = Consultar("handle=" + h);
    EXPECT_EQ(d[3], "CANCELADA");
    EXPECT_EQ(d[10], canc[0]);
    EXPECT_EQ(d[6].size(), 19u);
}

}  // namespace
