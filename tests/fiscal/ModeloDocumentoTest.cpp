// Document models: the word-processor fill of a stored document, the model
// print dialog (parameter controls, a model filled once per record, a
// template model, printing through a fake office suite and spooler), and the
// managers' commitment term and freight-letter inbound invoices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AbaRomaneio.h"
#include "NFeEnvioFixture.h"
#include "PastaDoTeste.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_ImprimeDocumento.h"
#include "fiscal/U_eDocImpressaoDocumentos.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Programas.h"
#include "misc/DocFill.h"
#include "misc/Spool.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "support/DiscoCheio.h"
#include "support/ErpFixture.h"
#include "support/TmpdirDoTeste.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

const std::string kModeloOdt = std::string(FAT_TEST_DATA_DIR) + "/contrato_modelo.odt";

rtl::Bytes LerBytes(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return rtl::Bytes(std::istreambuf_iterator<char>(in), {});
}

// The placeholders of the model, one of them split across two runs, the
// ampersand kept, a field nobody gives left as it stands; not a document
// refused.
TEST(PreencheDocumento, ReplacesPlaceholdersAlsoSplitAcrossRuns) {
    fiscaltest::PastaDoTeste pasta{"docfill_"};
    const std::string destino = (pasta.caminho / "preenchido.odt").string();
    misc::PreencheDocumento(kModeloOdt, destino, {{"NUMERO_DOCUMENTO", "4711"}, {"NOME_CLIENTE", "CARNES <SUL>"}});
    const std::string texto = misc::TextoDocumento(destino);
    EXPECT_NE(texto.find("CONTRATO 4711"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Contratado: CARNES <SUL> & filhos"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Rota: <<SEM_CAMPO>>"), std::string::npos) << texto;
    // The model itself is untouched.
    EXPECT_NE(misc::TextoDocumento(kModeloOdt).find("<<NUMERO_DOCUMENTO>>"), std::string::npos);
    const std::string texto_puro = (pasta.caminho / "texto.txt").string();
    std::ofstream(texto_puro) << "nada";
    EXPECT_THROW(misc::PreencheDocumento(texto_puro, destino + "2", {}), rtl::Exception);
}

// A soft line break pasted from a word processor is no XML character: it
// is left out, so the office program can open the document.
TEST(PreencheDocumento, LeavesOutTheControlCharactersXmlDoesNotAllow) {
    fiscaltest::PastaDoTeste pasta{"docfill_"};
    const std::string destino = (pasta.caminho / "preenchido.odt").string();
    misc::PreencheDocumento(kModeloOdt, destino, {{"NUMERO_DOCUMENTO", "47\x0B" "11\x01"}, {"NOME_CLIENTE", "X"}});
    const std::string texto = misc::TextoDocumento(destino);
    EXPECT_NE(texto.find("CONTRATO 4711"), std::string::npos) << texto;
    EXPECT_EQ(texto.find_first_of("\x01\x0B"), std::string::npos) << texto;
}

class ModeloDocumento : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // The session's user in a group holding folder 1; folder 2 is
        // another group's.
        const std::string usuario = erp.Scalar("SELECT USER FROM DUAL").AsString();
        Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'FATURAMENTO')");
        Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (2, 'RH')");
        Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
        Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (2, 2)");
        Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, '" + usuario + "')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (10, 'CARNES SUL', '1')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (20, 'CARNES NORTE', '2')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (30, 'CARNES LESTE', '3')");
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            abertos.push_back(a.back());
            return true;
        };
    }
    void TearDown() override {
        foundation_detail::IniciaPrograma() = nullptr;
        ::setenv("PATH", path.c_str(), 1);
        ErpTest::TearDown();
    }
    void Modelo(int id, const char* tipo, const std::string& descricao, int pasta, const rtl::Bytes& arquivo,
                const std::string& nomeArquivo = "contrato.odt") {
        Exec("INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, MODELO, NOME_ARQUIVO, "
             "ID_GRUPO_DOCUMENTO_PASTA) VALUES (:ID, :D, :T, :M, :N, :P)",
             {{"ID", double(id), false}, {"D", descricao, false}, {"T", std::string(tipo), false},
              {"M", rtl::Variant(arquivo), false}, {"N", nomeArquivo, false}, {"P", double(pasta), false}});
    }
    void Conjunto(int id, int modelo, const std::string& nome, const std::string& sql, int mestre = 0, int pesquisa = 0) {
        Exec("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
             "COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) VALUES (:ID, :M, :N, :S, :Q, :P)",
             {{"ID", double(id), false}, {"M", double(modelo), false}, {"N", nome, false}, {"S", sql, false},
              {"Q", double(mestre), false}, {"P", double(pesquisa), false}});
    }
    // Model `id`: a set of two records (entities 10 and 20), then a set
    // whose statement fails.
    void ModeloQueFalha(int id, const std::string& descricao) {
        Modelo(id, "D", descricao, 1, LerBytes(kModeloOdt));
        Conjunto(id * 10 + 1, id, "DADOS",
                 "SELECT E.ID_ENTIDADE NUMERO_DOCUMENTO, E.NOME NOME_CLIENTE FROM KORVA_VEN.ENTIDADE E "
                 "WHERE E.ID_ENTIDADE IN (10, 20) ORDER BY E.ID_ENTIDADE");
        Conjunto(id * 10 + 2, id, "FALHA", "SELECT X.NADA FROM KORVA.TABELA_QUE_NAO_EXISTE X");
    }
    // A fake office suite turning each document into its "PDF" and a fake
    // spooler keeping one line per job in `jobs`, first on the PATH until
    // the test ends.
    std::string EscritorioFalso() {
        const std::string bin = (pasta.caminho / "bin").string();
        std::filesystem::create_directories(bin);
        {
            std::ofstream s(bin + "/soffice");
            s << "#!/bin/sh\nfor a in \"$@\"; do f=\"$a\"; done\ncp \"$f\" \"${f%.*}.pdf\"\n";
            std::ofstream lp(bin + "/lp");
            // printf, not echo: a job on the default queue starts with -n.
            lp << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << bin << "/jobs'\n";
        }
        for (const char* p : {"/soffice", "/lp"}) std::filesystem::permissions(bin + p, std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin + ":" + path).c_str(), 1);
        return bin;
    }
    void Parametro(int modelo, const std::string& nome, const std::string& tipo, int ordem, int tamanho,
                   const std::string& padrao = "", int pesquisa = 0, int interno = 0, int consulta = 0) {
        Exec("INSERT INTO KORVA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, VALOR_DEFAULT, "
             "TAMANHO, ORDEM, PESQUISA_DESCRICAO, PARAMETRO_INTERNO, ID_MODELO_DOCUMENTO_QUERY) VALUES (" +
             std::to_string(modelo) + ", '" + nome + "', '" + nome + ":', '" + tipo + "', '" + padrao + "', " +
             std::to_string(tamanho) + ", " + std::to_string(ordem) + ", " + std::to_string(pesquisa) + ", " +
             std::to_string(interno) + ", " + (consulta ? std::to_string(consulta) : std::string("NULL")) + ")");
    }
    // The contract model 5: one document per entity of the list parameter,
    // a character, a number, a date, an unknown kind and an internal one.
    void ModeloContrato() {
        Modelo(5, "D", "CONTRATO", 1, LerBytes(kModeloOdt));
        Conjunto(51, 5, "DADOS",
                 "SELECT E.ID_ENTIDADE NUMERO_DOCUMENTO, E.NOME NOME_CLIENTE FROM KORVA_VEN.ENTIDADE E "
                 "WHERE TO_CHAR(E.ID_ENTIDADE) IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4) "
                 "AND E.NOME LIKE :FILTRO || '%' AND :VALOR = '10' AND :DATA_REF IS NOT NULL ORDER BY E.ID_ENTIDADE");
        Conjunto(52, 5, "ENTIDADES", "SELECT E.ID_ENTIDADE, E.NOME FROM KORVA_VEN.ENTIDADE E", 0, 1);
        Parametro(5, "FILTRO", "Caracter", 1, 120, "CARNES", 1, 0, 52);
        Parametro(5, "VALOR", "Numérico", 2, 60, "10");
        Parametro(5, "DATA_REF", "Data", 3, 90);
        Parametro(5, "ENTIDADES", "Lista de Valores", 4, 150, "", 1, 0, 52);
        Parametro(5, "ESTRANHO", "Imagem", 5, 80);
        Parametro(5, "OCULTO", "Caracter", 6, 80, "", 0, 1);
    }
    // The test model with its number and client placeholders written as
    // `numero` and `cliente` (filling them in leaves those texts, which
    // read as placeholders again).
    rtl::Bytes ModeloCom(const std::string& numero, const std::string& cliente) {
        const std::string arquivo = (pasta.caminho / "modelo_com.odt").string();
        misc::PreencheDocumento(kModeloOdt, arquivo, {{"NUMERO_DOCUMENTO", numero}, {"NOME_CLIENTE", cliente}});
        return LerBytes(arquivo);
    }
    // The lines the fake spooler wrote, one per job.
    std::vector<std::string> Trabalhos(const std::string& bin) {
        std::ifstream in(bin + "/jobs");
        std::vector<std::string> r;
        for (std::string l; std::getline(in, l);) r.push_back(l);
        return r;
    }
    // The dialog shown on model `id`, its parameter controls built.
    void Carrega(TF_ImprimeDocumento& d, int id) {
        d.Show();
        d.edtDocumento->SetText(std::to_string(id));
        d.edtDocumentoExit(d.edtDocumento);
    }
    template <class T>
    T* Controle(TF_ImprimeDocumento& d, const std::string& nome) {
        return dynamic_cast<T*>(d.FindComponent(nome));
    }
    std::vector<std::string> abertos;
    std::vector<bool> abastecimentos;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    fiscaltest::PastaDoTeste pasta{"modelo_"};
};

// The controls of a model's parameter rows, the dialog's growth within the
// screen, the same number keeping the values, an unknown or foreign model
// refused.
TEST_F(ModeloDocumento, TheModelsParametersBecomeControls) {
    ModeloContrato();
    Modelo(6, "D", "FICHA RH", 2, LerBytes(kModeloOdt));
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    EXPECT_EQ(d->Caption(), "Impressão de Documentos");
    const int altura = d->Height;
    d->edtDocumento->SetText("5");
    d->edtDocumentoExit(d->edtDocumento);
    EXPECT_EQ(d->lblNomeDocumento->Caption(), "CONTRATO");
    auto* filtro = Controle<vcl::TEdit>(*d.Get(), "FILTRO");
    ASSERT_NE(filtro, nullptr);
    EXPECT_EQ(filtro->Text(), "CARNES");
    EXPECT_EQ(filtro->Width, 120);
    EXPECT_NE(Controle<vcl::TSpeedButton>(*d.Get(), "psqFILTRO"), nullptr);
    EXPECT_NE(Controle<vcl::TLabel>(*d.Get(), "lblPsqFILTRO"), nullptr);
    EXPECT_NE(Controle<vcl::TEdit>(*d.Get(), "VALOR"), nullptr);
    EXPECT_NE(Controle<vcl::TDateTimePicker>(*d.Get(), "DATA_REF"), nullptr);
    auto* lista = Controle<vcl::TMemo>(*d.Get(), "ENTIDADES");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Height, 50);
    EXPECT_EQ(lista->Tag, 4);
    EXPECT_NE(Controle<vcl::TSpeedButton>(*d.Get(), "psqENTIDADES"), nullptr);
    EXPECT_EQ(Controle<vcl::TLabel>(*d.Get(), "lblPsqENTIDADES"), nullptr);
    // The unknown kind has its label only; the internal one nothing.
    EXPECT_NE(Controle<vcl::TLabel>(*d.Get(), "lblESTRANHO"), nullptr);
    EXPECT_EQ(d->FindComponent("ESTRANHO"), nullptr);
    EXPECT_EQ(d->FindComponent("lblOCULTO"), nullptr);
    // Five rows of 25 and the list's 28 more.
    EXPECT_EQ(d->gbParametros->Height, 25 + 5 * 25 + 28);
    EXPECT_EQ(d->Height, altura + 5 * 25 + 28);
    // The description of the typed value, the value bound.
    filtro->SetText("20");
    filtro->OnExit(filtro);
    EXPECT_EQ(Controle<vcl::TLabel>(*d.Get(), "lblPsqFILTRO")->Caption(), "CARNES NORTE");
    filtro->SetText("20' OR '1'='1");
    filtro->OnExit(filtro);
    EXPECT_EQ(Controle<vcl::TLabel>(*d.Get(), "lblPsqFILTRO")->Caption(), "");
    // The lookups: the value one fills the edit and its description, the
    // list one appends; the model search offers only the user's models.
    auto escolhe = [&](const std::string& valor, std::vector<std::string>* oferecidos = nullptr) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, valor, oferecidos](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                if (oferecidos) oferecidos->push_back(p.Query->Fields(0).AsString());
            for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(0).AsString() != valor;) p.Query->Next();
            erp.Ui().Click(p.B_OK);
        });
    };
    escolhe("30");
    Controle<vcl::TSpeedButton>(*d.Get(), "psqFILTRO")->Click();
    EXPECT_EQ(filtro->Text(), "30");
    EXPECT_EQ(Controle<vcl::TLabel>(*d.Get(), "lblPsqFILTRO")->Caption(), "CARNES LESTE");
    lista->Lines.SetText("10");
    escolhe("20");
    Controle<vcl::TSpeedButton>(*d.Get(), "psqENTIDADES")->Click();
    ASSERT_EQ(lista->Lines.Count(), 2);
    EXPECT_EQ(lista->Lines[1], "20");
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4").AsInteger(), 1);
    std::vector<std::string> modelos;
    escolhe("5", &modelos);
    d->btnDocumentoClick(nullptr);
    EXPECT_EQ(modelos, std::vector<std::string>{"5"});
    filtro->SetText("20");
    filtro->OnExit(filtro);

    // Leaving the same number again keeps what was typed.
    filtro->SetText("CARNES S");
    d->edtDocumentoExit(d->edtDocumento);
    EXPECT_EQ(Controle<vcl::TEdit>(*d.Get(), "FILTRO")->Text(), "CARNES S");

    // A low screen stops the dialog growing.
    vcl::Screen->Height = 300;
    d->edtDocumento->SetText("");
    d->edtDocumentoExit(d->edtDocumento);
    d->edtDocumento->SetText("5");
    d->edtDocumentoExit(d->edtDocumento);
    EXPECT_LE(d->Height, 300 - 70);
    vcl::Screen->Height = 768;

    for (const char* numero : {"6", "99"}) {
        d->edtDocumento->SetText(numero);
        EXPECT_THROW(d->edtDocumentoExit(d->edtDocumento), rtl::EAbort) << numero;
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Documento não localizado. Por favor verifique."));
        EXPECT_EQ(d->gbParametros->ControlCount(), 0);
    }
}

// In a list with a search button F3 runs the lookup; Ctrl+Enter is the
// clerk typing a new line, no lookup.
TEST_F(ModeloDocumento, OnlyF3RunsTheListsLookup) {
    ModeloContrato();
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    Carrega(*d.Get(), 5);
    auto* lista = Controle<vcl::TMemo>(*d.Get(), "ENTIDADES");
    ASSERT_NE(lista, nullptr);
    int pesquisas = 0;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        ++pesquisas;
        erp.Ui().Click(p.B_Cancela);
    });
    // Entering the parameters lands on their first control; from there the
    // clerk moves on to the list.
    erp.Ui().Focus(lista);
    ASSERT_TRUE(erp.Ui().Focus(lista));
    EXPECT_TRUE(erp.Ui().Press(d.Get(), vcl::VK_RETURN, {vcl::ssCtrl}));
    EXPECT_EQ(pesquisas, 0);
    EXPECT_TRUE(erp.Ui().Press(d.Get(), vcl::VK_F3));
    EXPECT_EQ(pesquisas, 1);
}

// The description beside a value, shown first, then cleared when the value
// has no row, the edit is emptied, the lookup gives no second column or the
// parameter has no lookup.
TEST_F(ModeloDocumento, TheDescriptionIsClearedWhenThereIsNoneToShow) {
    ModeloContrato();
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    Carrega(*d.Get(), 5);
    auto* filtro = Controle<vcl::TEdit>(*d.Get(), "FILTRO");
    auto* descricao = Controle<vcl::TLabel>(*d.Get(), "lblPsqFILTRO");
    ASSERT_TRUE(filtro && descricao);
    const struct {
        const char* valor;
        const char* mudanca;  // to the lookup, before the value is left
    } casos[] = {
        {"99", ""},
        {"", ""},
        {"30", "UPDATE KORVA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT E.ID_ENTIDADE FROM KORVA_VEN.ENTIDADE E' "
               "WHERE ID_MODELO_DOCUMENTO_QUERY = 52"},
        {"30", "UPDATE KORVA.MODELO_DOCUMENTO_PARAMETRO SET ID_MODELO_DOCUMENTO_QUERY = NULL "
               "WHERE ID_MODELO_DOCUMENTO = 5 AND NOME = 'FILTRO'"},
    };
    for (const auto& caso : casos) {
        Exec("UPDATE KORVA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT E.ID_ENTIDADE, E.NOME FROM "
             "KORVA_VEN.ENTIDADE E' WHERE ID_MODELO_DOCUMENTO_QUERY = 52");
        Exec("UPDATE KORVA.MODELO_DOCUMENTO_PARAMETRO SET ID_MODELO_DOCUMENTO_QUERY = 52 "
             "WHERE ID_MODELO_DOCUMENTO = 5 AND NOME = 'FILTRO'");
        filtro->SetText("20");
        filtro->OnExit(filtro);
        ASSERT_EQ(descricao->Caption(), "CARNES NORTE");
        if (*caso.mudanca) Exec(caso.mudanca);
        filtro->SetText(caso.valor);
        filtro->OnExit(filtro);
        EXPECT_EQ(descricao->Caption(), "") << caso.valor << " " << caso.mudanca;
    }
}

// A word-processor model viewed: one filled document per record (the list's
// lines under key 4, the number bound as text), each opened; printing goes
// through the office suite and the spooler; a run without a model and a
// print without an office suite say so.
TEST_F(ModeloDocumento, AWordProcessorModelGivesOneDocumentPerRecord) {
    ModeloContrato();
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    EXPECT_TRUE(erp.Ui().Shown("Informe um modelo antes !!!"));
    d->edtDocumento->SetText("5");
    d->edtDocumentoExit(d->edtDocumento);
    Controle<vcl::TMemo>(*d.Get(), "ENTIDADES")->Lines.SetText("10\n20\n30");
    EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    EXPECT_TRUE(erp.Ui().Shown("Processo Concluído!"));
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4").AsInteger(), 3);
    ASSERT_EQ(abertos.size(), 3u);
    const std::string tmp = d->DiretorioTemp;
    for (int i = 0; i < 3; ++i) {
        const std::string arquivo = tmp + "contrato.odt" + std::to_string(i) + ".odt";
        EXPECT_EQ(abertos[size_t(i)], arquivo);
        const std::string texto = misc::TextoDocumento(arquivo);
        EXPECT_NE(texto.find("CONTRATO " + std::to_string((i + 1) * 10)), std::string::npos) << texto;
    }
    EXPECT_NE(misc::TextoDocumento(tmp + "contrato.odt1.odt").find("CARNES NORTE & filhos"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(tmp + "contrato.odt"));

    // Printing without an office suite.
    abertos.clear();
    ::setenv("PATH", "/nonexistent", 1);
    erp.Ui().Click(d->B_Imprime);
    EXPECT_TRUE(erp.Ui().Shown("Não existe nenhum Software necessário para visualizar o documento!"));
    const std::string bin = EscritorioFalso();
    erp.Ui().AnswerPrint(true, "MATRICIAL");
    erp.Ui().Click(d->B_Imprime);
    std::ifstream in(bin + "/jobs");
    std::stringstream jobs;
    jobs << in.rdbuf();
    int linhas = 0;
    for (std::string l; std::getline(jobs, l);) {
        ++linhas;
        EXPECT_NE(l.find("MATRICIAL"), std::string::npos) << l;
        EXPECT_NE(l.find(".pdf"), std::string::npos) << l;
    }
    EXPECT_EQ(linhas, 3);
    EXPECT_TRUE(abertos.empty());
}

// A disk too full for the model: the model failure is said, nothing is
// opened and no cut model is left for the next run to fill.
TEST_F(ModeloDocumento, AModelTheDiskCannotHoldWholeIsNotLeftBehind) {
    ModeloContrato();
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    d->edtDocumento->SetText("5");
    d->edtDocumentoExit(d->edtDocumento);
    Controle<vcl::TMemo>(*d.Get(), "ENTIDADES")->Lines.SetText("10");
    const std::string modelo = d->DiretorioTemp + "contrato.odt";
    std::filesystem::remove(modelo);
    {
        testsupport::DiscoCheio cheio(16);
        EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    }
    EXPECT_TRUE(erp.Ui().Shown("Não foi possível acessar o modelo do OpenOffice."));
    EXPECT_TRUE(abertos.empty());
    EXPECT_FALSE(std::filesystem::exists(modelo));
}

// The file name of the model's row names a file of the temporary folder
// only: its folders and ".." dropped for the model and its filled copies,
// a name with no file left refused as a model that cannot be read.
TEST_F(ModeloDocumento, TheModelsFileNameStaysInTheTemporaryFolder) {
    const std::filesystem::path fora = pasta.caminho / "home";
    std::filesystem::create_directories(fora);
    std::ofstream(fora / ".profile") << "PATH=/usr/bin\n";
    const struct {
        const char* nome;
        const char* gravado;  // nullptr: refused
    } casos[] = {{"../home/.profile", ".profile"},
                 {"C:\\modelos\\contrato.odt", "contrato.odt"},
                 {"../", nullptr},
                 {"..", nullptr}};
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    int id = 30;
    for (const auto& caso : casos) {
        ++id;
        Modelo(id, "D", "CONTRATO", 1, LerBytes(kModeloOdt), caso.nome);
        Conjunto(id * 10, id, "DADOS", "SELECT 'X' NUMERO_DOCUMENTO, 'Y' NOME_CLIENTE FROM DUAL");
        abertos.clear();
        erp.Ui().ClearLog();
        d->edtDocumento->SetText(std::to_string(id));
        d->edtDocumentoExit(d->edtDocumento);
        EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
        if (caso.gravado) {
            const std::string modelo = d->DiretorioTemp + caso.gravado;
            EXPECT_TRUE(std::filesystem::exists(modelo)) << caso.nome;
            EXPECT_EQ(abertos, std::vector<std::string>{modelo + "0.odt"}) << caso.nome;
        } else {
            EXPECT_TRUE(erp.Ui().Shown("Não foi possível acessar o modelo do OpenOffice.")) << caso.nome;
            EXPECT_TRUE(abertos.empty()) << caso.nome;
        }
    }
    std::ifstream perfil(fora / ".profile");
    std::stringstream texto;
    texto << perfil.rdbuf();
    EXPECT_EQ(texto.str(), "PATH=/usr/bin\n");
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(fora), {}),
              std::vector<std::filesystem::path>{fora / ".profile"});
}

// Without TMPDIR the models and their filled copies go to the user's own
// folder, made 0700, never to the parent all users share, where a file of
// the same name may be another user's. A user folder refused there (open
// to others, as another user could leave it) still lets the screen open:
// only the model's write fails, and says so.
TEST_F(ModeloDocumento, WithoutTmpdirTheModelsGoToTheUsersOwnFolder) {
    namespace fs = std::filesystem;
    ModeloContrato();
    const fs::path compartilhada = pasta.caminho / "compartilhada";
    fs::create_directories(compartilhada);
    const fs::path alheio = compartilhada / "contrato.odt";
    std::ofstream(alheio) << "MODELO DE OUTRO USUARIO";
    fs::permissions(alheio, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    testsupport::TmpdirDoTeste semTmpdir;
    semTmpdir.Tira();
    rtl::SetUserTempParent(compartilhada.string());
    const rtl::TFinally devolve([] { rtl::SetUserTempParent(""); });
    const fs::path propria = compartilhada / ("faturamento-usuario-" + std::to_string(::geteuid()));
    {
        rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
        EXPECT_EQ(d->DiretorioTemp, propria.string() + "/");
        Carrega(*d.Get(), 5);
        Controle<vcl::TMemo>(*d.Get(), "ENTIDADES")->Lines.SetText("10\n20");
        EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
        EXPECT_TRUE(erp.Ui().Shown("Processo Concluído!"));
        EXPECT_EQ(abertos, (std::vector<std::string>{(propria / "contrato.odt0.odt").string(),
                                                     (propria / "contrato.odt1.odt").string()}));
        EXPECT_TRUE(fs::exists(propria / "contrato.odt"));
        EXPECT_EQ(fs::status(propria).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_EQ(rtl::ReadFileText(alheio.string()), "MODELO DE OUTRO USUARIO");
    EXPECT_EQ(std::set<fs::path>(fs::directory_iterator(compartilhada), {}), (std::set<fs::path>{alheio, propria}));

    fs::remove_all(propria);
    fs::create_directory(propria);
    fs::permissions(propria, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    abertos.clear();
    erp.Ui().ClearLog();
    TF_ImprimeDocumento* criado = nullptr;
    ASSERT_NO_THROW(criado = vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(criado);
    Carrega(*d.Get(), 5);
    Controle<vcl::TMemo>(*d.Get(), "ENTIDADES")->Lines.SetText("10");
    EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    EXPECT_TRUE(erp.Ui().Shown("Não foi possível acessar o modelo do OpenOffice."));
    EXPECT_TRUE(abertos.empty());
    EXPECT_TRUE(fs::is_empty(propria));
    EXPECT_EQ(rtl::ReadFileText(alheio.string()), "MODELO DE OUTRO USUARIO");
}

// A set that fails after another has filled its documents: the failure
// said, the documents filled before it opened when viewed, offered to the
// print dialog and printed when printing.
TEST_F(ModeloDocumento, AFailingSetLeavesTheDocumentsFilledBefore) {
    ModeloQueFalha(9, "CONTRATO");
    const std::string bin = EscritorioFalso();
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    d->edtDocumento->SetText("9");
    d->edtDocumentoExit(d->edtDocumento);
    const std::string tmp = d->DiretorioTemp;
    const std::vector<std::string> preenchidos{tmp + "contrato.odt0.odt", tmp + "contrato.odt1.odt"};
    EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    EXPECT_TRUE(erp.Ui().Shown("Não foi possível acessar o modelo do OpenOffice."));
    EXPECT_EQ(abertos, preenchidos);
    EXPECT_NE(misc::TextoDocumento(preenchidos[1]).find("CARNES NORTE & filhos"), std::string::npos);

    abertos.clear();
    erp.Ui().ClearLog();
    erp.Ui().AnswerPrint(true, "MATRICIAL");
    EXPECT_TRUE(erp.Ui().Click(d->B_Imprime));
    EXPECT_TRUE(erp.Ui().Shown("Não foi possível acessar o modelo do OpenOffice."));
    EXPECT_TRUE(erp.Ui().Shown("Processo Concluído!"));
    const std::vector<std::string> jobs = Trabalhos(bin);
    ASSERT_EQ(jobs.size(), 2u);
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_NE(jobs[i].find("MATRICIAL"), std::string::npos) << jobs[i];
        EXPECT_NE(jobs[i].find("contrato.odt" + std::to_string(i) + ".pdf"), std::string::npos) << jobs[i];
    }
    EXPECT_TRUE(abertos.empty());
}

// Placeholders written in any case, accented letters included, take the
// values of the columns of their names.
TEST_F(ModeloDocumento, PlaceholdersMatchTheirColumnsWhateverTheCase) {
    Modelo(11, "D", "CONTRATO", 1, ModeloCom("<<Nome_Cliente>>", "<<descrição>>"), "caixa.odt");
    Conjunto(111, 11, "DADOS",
             "SELECT E.NOME NOME_CLIENTE, 'CORTES & MIÚDOS' \"DESCRIÇÃO\" FROM KORVA_VEN.ENTIDADE E "
             "WHERE E.ID_ENTIDADE = 20");
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    d->edtDocumento->SetText("11");
    d->edtDocumentoExit(d->edtDocumento);
    EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    ASSERT_EQ(abertos.size(), 1u);
    const std::string texto = misc::TextoDocumento(abertos[0]);
    EXPECT_NE(texto.find("CONTRATO CARNES NORTE"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Contratado: CORTES & MIÚDOS & filhos"), std::string::npos) << texto;
}

// A date parameter, whatever the case of its TIPO, gets a date picker and
// its date reaches the data set's parameter of its name.
TEST_F(ModeloDocumento, ADateParameterIsBoundWhateverTheCaseOfItsType) {
    const rtl::TDateTime dia = rtl::EncodeDate(2024, 3, 15);
    const char* tipos[] = {"Data", "DATA", "data"};
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    d->Show();
    for (int i = 0; i < 3; ++i) {
        const int id = 20 + i;
        const std::string arquivo = "data" + std::to_string(i) + ".odt";
        Modelo(id, "D", "CONTRATO", 1, LerBytes(kModeloOdt), arquivo);
        Conjunto(id * 10, id, "DADOS",
                 "SELECT TO_CHAR(:DATA_REF, 'DD/MM/YYYY') NUMERO_DOCUMENTO, 'X' NOME_CLIENTE FROM DUAL");
        Parametro(id, "DATA_REF", tipos[i], 1, 90);
        abertos.clear();
        d->edtDocumento->SetText(std::to_string(id));
        d->edtDocumentoExit(d->edtDocumento);
        auto* data = Controle<vcl::TDateTimePicker>(*d.Get(), "DATA_REF");
        ASSERT_NE(data, nullptr) << tipos[i];
        data->SetDateTime(dia);
        EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
        ASSERT_EQ(abertos.size(), 1u) << tipos[i];
        const std::string texto = misc::TextoDocumento(abertos[0]);
        EXPECT_NE(texto.find("CONTRATO 15/03/2024"), std::string::npos) << tipos[i] << ": " << texto;
    }
}

// Printing without the screen prints, and opens nothing for the user also
// when the caller names the view button; viewing without the screen opens
// the documents.
TEST_F(ModeloDocumento, PrintingWithoutTheScreenOpensNothing) {
    ModeloContrato();
    const std::string bin = EscritorioFalso();
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    db::TParams p;
    p.CreateParam(db::ftString, "ENTIDADES").SetAsString("10\r\n20");
    erp.Ui().AnswerPrint(true, "MATRICIAL");
    d->ImprimeDocumentoSemTela(5, p, d->B_Visualiza);
    EXPECT_EQ(Trabalhos(bin).size(), 2u);
    EXPECT_TRUE(abertos.empty());
    d->VisualizaDocumentoSemTela(5, p, d->B_Imprime);
    EXPECT_EQ(abertos.size(), 2u);
    EXPECT_EQ(Trabalhos(bin).size(), 2u);
}

// A template model: its data set by name, the screen's value bound, the
// preview shown; without the screen the caller's values preset.
TEST_F(ModeloDocumento, ATemplateModelPreviewsItsDataSets) {
    rpt::TppReport r(nullptr);
    rpt::TMemPipeline dados(nullptr);
    dados.UserName = "TERMO";
    r.DataPipeline = &dados;
    auto* linha = new rpt::TppDetailBand(&r, &r);
    rpt::NovoCampo(&r, linha, 0, 0, 300, "NOME");
    const std::string modelo = r.Template.SaveToText();
    Modelo(7, "R", "TERMO DE COMPROMISSO", 1, rtl::Bytes(modelo.begin(), modelo.end()));
    Conjunto(71, 7, "TERMO",
             "SELECT E.NOME FROM KORVA_VEN.ENTIDADE E WHERE TO_CHAR(E.ID_ENTIDADE) IN "
             "(SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY E.ID_ENTIDADE");
    Parametro(7, "SEQUENCIAL_ROMANEIO", "Lista de Valores", 1, 150);
    int linhas = -1;
    bool previsto = false;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& v) {
        previsto = true;
        erp.Ui().Click(v.B_Sair);
    });
    rtl::TFreeOnExit<TF_ImprimeDocumento> d(vcl::CreateForm<TF_ImprimeDocumento>(nullptr));
    db::TParams p;
    p.CreateParam(db::ftString, "SEQUENCIAL_ROMANEIO").SetAsString("10\r\n30");
    p.CreateParam(db::ftString, "SEM_CONTROLE").SetAsString("x");
    d->VisualizaDocumentoSemTela(7, p, nullptr);
    EXPECT_EQ(Controle<vcl::TMemo>(*d.Get(), "SEQUENCIAL_ROMANEIO")->Lines.Count(), 2);
    linhas = erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1").AsInteger();
    EXPECT_EQ(linhas, 2);
    ASSERT_NE(d->CurrentReport, nullptr);
    EXPECT_EQ(d->CurrentReport->Template.DatabaseName, "TERMO DE COMPROMISSO");
    // The run's data sets are gone again.
    EXPECT_EQ(d->FindComponent("RBqry_TERMO"), nullptr);
    EXPECT_TRUE(previsto);
}

// The CT-e documents: a contract per CT-e of a subcontracted trip (key 17
// holding that CT-e, its own file), boxes only for the kinds present and
// given, the authorisation check before anything, contingency passing.
TEST_F(ModeloDocumento, TheCTeDocumentsGiveOneContractPerCTe) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'FRIGORIFICO UM', "
         "'12.345.678/0001-90', 'SP')");
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_CONTRATO) VALUES (1, 5)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, CGC) VALUES (1, 10, "
         "'98.765.432/0001-10')");
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SUBCONTRATACAO) VALUES (1, 1, 1)");
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, QUANTIDADE) "
         "VALUES (1, 1, 300)");
    const std::pair<int, const char*> ctes[] = {{901, "A"}, {902, "A"}, {903, "D"}, {904, "D"}};
    for (const auto& [cte, situacao] : ctes) {
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE, "
             "SUBCONTRATADO_ID_ENTIDADE) VALUES (" + std::to_string(cte) + ", 1, " + std::to_string(cte - 900) + ", '" +
             situacao + "', " + (cte == 903 ? "5" : "1") + ", 0, 10)");
        Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
             std::to_string(cte) + ", 1, " + std::to_string(cte) + ")");
    }
    Modelo(5, "D", "CONTRATO", 1, LerBytes(kModeloOdt));
    Conjunto(51, 5, "CTE",
             "SELECT C.NUMERO_DOCUMENTO, 'TRANSPORTES SUL' NOME_CLIENTE FROM KORVA_FIS.CTE C "
             "WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 17)");
    EscritorioFalso();
    auto dialogo = [&](std::vector<int> ids, bool comAbastecimento, const std::function<void(TF_eDocImpressaoDocumentos&)>& fn) {
        U_KORVA::LimpaClausulaIn(16);
        for (int id : ids) U_KORVA::InsereClausulaIn(16, double(id));
        rtl::TFreeOnExit<TF_eDocImpressaoDocumentos> d(vcl::CreateForm<TF_eDocImpressaoDocumentos>(nullptr));
        if (comAbastecimento) d->previewAbastecimentoViagem = [this](bool imprimir) { abastecimentos.push_back(imprimir); };
        d->Show();
        fn(*d.Get());
    };
    dialogo({901, 902}, false, [&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_EQ(d.Caption(), "Impressão de Documentos");
        EXPECT_TRUE(d.chkContrato->Enabled() && d.chkContrato->Checked());
        // No declaration model, no freight letter; the fuelling report not given.
        for (vcl::TCheckBox* c : {d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento})
            EXPECT_FALSE(c->Enabled() || c->Checked()) << c->Caption();
        EXPECT_EQ(d.Software, "OPENOFFICE");
        EXPECT_TRUE(erp.Ui().Click(d.B_Visualiza));
        EXPECT_TRUE(erp.Ui().Shown("Processo Concluído!"));
        ASSERT_EQ(abertos.size(), 2u);
        EXPECT_EQ(abertos[0], d.DiretorioTemp + "contrato.odt-9010.odt");
        EXPECT_EQ(abertos[1], d.DiretorioTemp + "contrato.odt-9021.odt");
        EXPECT_NE(misc::TextoDocumento(abertos[0]).find("CONTRATO 1"), std::string::npos);
        EXPECT_NE(misc::TextoDocumento(abertos[1]).find("CONTRATO 2"), std::string::npos);
        d.chkContrato->SetChecked(false);
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(d.B_Imprime));
        EXPECT_TRUE(erp.Ui().Shown("É Necessário Informar um Tipo de Documento!"));
        EXPECT_FALSE(erp.Ui().Shown("Processo Concluído!"));
    });
    abertos.clear();
    dialogo({903, 904}, true, [&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_TRUE(d.chkAbastecimento->Enabled() && d.chkAbastecimento->Checked());
        EXPECT_TRUE(erp.Ui().Click(d.B_Imprime));
        EXPECT_TRUE(erp.Ui().Shown("O CT-e 4 Não esta com situação Autorizada! Por favor Verifique."));
        EXPECT_FALSE(erp.Ui().Shown("O CT-e 3 "));
        EXPECT_TRUE(abastecimentos.empty());
    });
    dialogo({903}, true, [&](TF_eDocImpressaoDocumentos& d) {
        d.chkContrato->SetChecked(false);
        EXPECT_TRUE(erp.Ui().Click(d.B_Imprime));
        EXPECT_EQ(abastecimentos, std::vector<bool>{true});
        EXPECT_TRUE(abertos.empty());
    });
}

// The CT-e documents printed with a declaration model whose second set
// fails: the failure said, and the documents filled before it printed.
TEST_F(ModeloDocumento, TheCTeDocumentsPrintWhatWasFilledBeforeAFailure) {
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE, "
         "TOMADOR_PAPEL, TOMADOR_ID_ENTIDADE) VALUES (906, 1, 6, 'A', 1, 0, 4, 10)");
    Exec("INSERT INTO KORVA_VEN.DOCUMENTOS_TRANSPORTADORA (CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) "
         "VALUES (1, 10, 13)");
    ModeloQueFalha(13, "DECLARACAO");
    const std::string bin = EscritorioFalso();
    U_KORVA::LimpaClausulaIn(16);
    U_KORVA::InsereClausulaIn(16, 906.0);
    rtl::TFreeOnExit<TF_eDocImpressaoDocumentos> d(vcl::CreateForm<TF_eDocImpressaoDocumentos>(nullptr));
    d->Show();
    ASSERT_TRUE(d->chkDeclaracao->Checked());
    EXPECT_TRUE(erp.Ui().Click(d->B_Imprime));
    EXPECT_TRUE(erp.Ui().Shown("Não foi possível acessar o modelo do OpenOffice."));
    EXPECT_TRUE(erp.Ui().Shown("Processo Concluído!"));
    const std::vector<std::string> jobs = Trabalhos(bin);
    ASSERT_EQ(jobs.size(), 2u);
    for (size_t i = 0; i < jobs.size(); ++i)
        EXPECT_NE(jobs[i].find(d->DiretorioTemp + "contrato.odt-906" + std::to_string(i) + ".pdf"), std::string::npos)
            << jobs[i];
    EXPECT_TRUE(abertos.empty());
}

// The CT-e documents' template model with three levels of sets (C under
// B under A, the detail's number below its master's): every detail takes
// its parameters from its own master's current record and follows it.
TEST_F(ModeloDocumento, TheCTeDocumentsDetailSetsFollowTheirMastersAtAnyDepth) {
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE, "
         "TOMADOR_PAPEL, TOMADOR_ID_ENTIDADE) VALUES (905, 1, 5, 'A', 1, 0, 4, 10)");
    Exec("INSERT INTO KORVA_VEN.DOCUMENTOS_TRANSPORTADORA (CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) "
         "VALUES (1, 10, 12)");
    rpt::TppReport r(nullptr);
    rpt::TMemPipeline a(nullptr);
    a.UserName = "A";
    r.DataPipeline = &a;
    rpt::NovoCampo(&r, new rpt::TppDetailBand(&r, &r), 0, 0, 300, "ID_A");
    const std::string modelo = r.Template.SaveToText();
    Modelo(12, "R", "DECLARACAO", 1, rtl::Bytes(modelo.begin(), modelo.end()));
    Conjunto(123, 12, "A", "SELECT 1 ID_A FROM DUAL UNION ALL SELECT 2 FROM DUAL");
    Conjunto(121, 12, "B", "SELECT :ID_A * 10 + 1 ID_B FROM DUAL UNION ALL SELECT :ID_A * 10 + 2 FROM DUAL", 123);
    Conjunto(122, 12, "C", "SELECT :ID_B * 10 ID_C FROM DUAL", 121);
    U_KORVA::LimpaClausulaIn(16);
    U_KORVA::InsereClausulaIn(16, 905.0);
    rtl::TFreeOnExit<TF_eDocImpressaoDocumentos> d(vcl::CreateForm<TF_eDocImpressaoDocumentos>(nullptr));
    d->Show();
    ASSERT_TRUE(d->chkDeclaracao->Checked());
    bool previsto = false;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& v) {
        previsto = true;
        auto conjunto = [&](const char* nome) {
            return dynamic_cast<db::TQuery*>(d->FindComponent(std::string("RBspd_") + nome));
        };
        db::TQuery *qa = conjunto("A"), *qb = conjunto("B"), *qc = conjunto("C");
        ASSERT_TRUE(qa && qb && qc);
        // -1: the set never opened.
        auto valor = [](db::TQuery* q, const char* campo) {
            return q->Active() ? q->FieldByName(campo).AsInteger() : -1;
        };
        qa->First();
        EXPECT_EQ(valor(qb, "ID_B"), 11);
        EXPECT_EQ(valor(qc, "ID_C"), 110);
        qb->Next();
        EXPECT_EQ(valor(qc, "ID_C"), 120);
        qa->Next();
        EXPECT_EQ(valor(qb, "ID_B"), 21);
        EXPECT_EQ(valor(qc, "ID_C"), 210);
        erp.Ui().Click(v.B_Sair);
    });
    EXPECT_TRUE(erp.Ui().Click(d->B_Visualiza));
    EXPECT_TRUE(previsto);
    EXPECT_TRUE(erp.Ui().Shown("Processo Concluído!"));
}

// Only normal and substitute CT-e take part: a complement CT-e and one with
// no type recorded offer no document, even with their trip fuelled.
TEST_F(ModeloDocumento, TheCTeDocumentsTakeOnlyNormalAndSubstituteCTe) {
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, QUANTIDADE) "
         "VALUES (1, 1, 300)");
    const std::pair<int, const char*> tipos[] = {{911, "0"}, {912, "1"}, {913, "NULL"}, {914, "3"}};
    U_KORVA::LimpaClausulaIn(16);
    for (const auto& [cte, tipo] : tipos) {
        const std::string id = std::to_string(cte);
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE) "
             "VALUES (" + id + ", 1, " + id + ", 'A', 1, " + tipo + ")");
        Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA) VALUES (" + id +
             ", 1, " + id + ")");
        U_KORVA::InsereClausulaIn(16, double(cte));
    }
    EscritorioFalso();
    rtl::TFreeOnExit<TF_eDocImpressaoDocumentos> d(vcl::CreateForm<TF_eDocImpressaoDocumentos>(nullptr));
    d->previewAbastecimentoViagem = [this](bool imprimir) { abastecimentos.push_back(imprimir); };
    d->Show();
    std::vector<int> listados;
    for (d->ppQ_Reports->First(); !d->ppQ_Reports->Eof(); d->ppQ_Reports->Next()) {
        EXPECT_EQ(d->ppQ_Reports->FieldByName("TIPO").AsString(), "AB");
        listados.push_back(d->ppQ_Reports->FieldByName("ID_CTE").AsInteger());
    }
    EXPECT_EQ(listados, (std::vector<int>{911, 914}));
    EXPECT_TRUE(d->chkAbastecimento->Enabled() && d->chkAbastecimento->Checked());
}

// The managers: the commitment term once per loading list of the ticked
// invoices, its missing model warned; freight letters first printed always
// get their inbound invoice, reprinted ones only without one, the own
// fleet's never.
class TermoCartaFrete : public ModeloDocumento, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ModeloDocumento::SetUp();
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA) VALUES "
             "(1, 'FRIGORIFICO UM', '12.345.678/0001-90', 'SP', 'J')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058)");
        Exec(std::string("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, '") + GetParam() + "')");
        f = dynamic_cast<TF_eDoc_Base*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        ModeloDocumento::TearDown();
    }
    void Nota(int id, int romaneio) {
        const std::string i = std::to_string(id), r = std::to_string(romaneio);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (" +
             i + ", 1, 'F', " + r + ")");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
             "FORMA_EMISSAO, TIPO_DOCUMENTO, ID_ENTIDADE_DEST) VALUES (" + i + ", 1, " + i + ", 1, 'A', 1, 1, 10)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + i + ", 1, " + i + ", " + i + ", " + i + ", " +
             r + ", 'G')");
    }
    TF_eDoc_Base* f = nullptr;
};

TEST_P(TermoCartaFrete, TheTermGoesOutOncePerLoadingList) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (880, 1)");
    Nota(881, 880);
    Nota(882, 880);
    fiscaltest::AbreAbaRomaneio(*f, 880);
    EXPECT_EQ(f->Q_Romaneio->RecordCount(), 2);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
    f->Q_ParametrosVendas->Close();
    EXPECT_THROW(f->btnTermoCompromissoClick(nullptr), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("É necessário parametrizar o documento referente ao Termo de Compromisso"));

    Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 8 WHERE CODIGO_EMPRESA = 1");
    Modelo(8, "D", "TERMO", 1, LerBytes(kModeloOdt), "termo.odt");
    Conjunto(81, 8, "TERMO",
             "SELECT R.SEQUENCIAL_ROMANEIO NUMERO_DOCUMENTO, 'TRANSPORTES' NOME_CLIENTE FROM KORVA_VEN.ROMANEIO R "
             "WHERE TO_CHAR(R.SEQUENCIAL_ROMANEIO) IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)");
    Parametro(8, "SEQUENCIAL_ROMANEIO", "Lista de Valores", 1, 150);
    f->Q_ParametrosVendas->Close();
    // The term is printed, not opened for the user.
    const std::string bin = EscritorioFalso();
    erp.Ui().AnswerPrint(true, "");
    f->btnTermoCompromissoClick(nullptr);
    // One document for the one loading list, printed (the fake suite's
    // "PDF" is the document itself, the job's last word its file).
    EXPECT_TRUE(abertos.empty());
    const std::vector<std::string> jobs = Trabalhos(bin);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string impresso = jobs[0].substr(jobs[0].rfind(' ') + 1);
    EXPECT_NE(misc::TextoDocumento(impresso).find("CONTRATO 880"), std::string::npos) << impresso;
}

TEST_P(TermoCartaFrete, FreightLettersGetTheirInboundInvoiceOnce) {
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (77, 10, 'CARNES SUL')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (40, 'FROTA PROPRIA', '12345678000190')");
    // CT-e 901 and 902 by a subcontracted carrier, 903 by the own fleet.
    for (auto [cte, entidade] : {std::pair{901, 10}, std::pair{902, 10}, std::pair{903, 40}}) {
        // The letter's subcontractor is the trip's.
        Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_SUBCONTRATADO) VALUES (" +
             std::to_string(cte) + ", 1, " + std::to_string(entidade) + ")");
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SUBCONTRATADO_ID_ENTIDADE, "
             "ID_CTE_VIAGEM) VALUES (" +
             std::to_string(cte) + ", 1, " + std::to_string(cte) + ", " + std::to_string(entidade) + ", " +
             std::to_string(cte) + ")");
        Exec("INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) VALUES (" +
             std::to_string(cte * 10) + ", " + std::to_string(cte) + ", 1500)");
        U_KORVA::InsereClausulaIn(1, double(cte));
    }
    // The print puts each CT-e under key 6 (first print: 901) or 5 (printed before: 902, 903).
    U_KORVA::InsereClausulaIn(6, 901.0);
    U_KORVA::InsereClausulaIn(5, 902.0);
    U_KORVA::InsereClausulaIn(5, 903.0);
    auto notas = [&](int carta) {
        return erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = " +
                          std::to_string(carta)).AsInteger();
    };
    for (int vez = 0; vez < 2; ++vez) {
        f->Q_CartaFrete->Close();
        f->Q_CartaFrete->Open();
        f->Q_CartaFreteImpressa->Close();
        f->Q_CartaFreteImpressa->Open();
        EXPECT_EQ(f->Q_CartaFrete->RecordCount(), 1);
        EXPECT_EQ(f->Q_CartaFreteImpressa->RecordCount(), 1);  // not the own fleet's
        f->geraNotaEntradaCartaFrete();
        EXPECT_EQ(notas(9010), 1);
        EXPECT_EQ(notas(9020), 1);
        EXPECT_EQ(notas(9030), 0);
    }
    EXPECT_EQ(erp.Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 9010").AsFloat(),
              1500);
    // Numbered as the letter: the CT-e's series (none here) and number.
    EXPECT_EQ(erp.Scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 9010").AsInteger(),
              901);
    EXPECT_EQ(erp.Scalar("SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 9010")
                  .AsInteger(),
              77);
    // A CT-e without a letter: the procedure's error, raised.
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA) VALUES (904, 1)");
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("BEGIN KORVA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(904); END;");
    EXPECT_THROW(q.ExecSQL(), std::exception);
}

// "Documentos" on the CT-e tab of either manager: the CT-e documents
// dialog, shown modally and released, then the freight letters' inbound
// invoices (none printed here).
TEST_P(TermoCartaFrete, TheDocumentsButtonOpensTheCTeDocuments) {
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
         "FECHADO, TOMADOR_PAPEL, TOMADOR_ID_ENTIDADE, TIPO_CTE) VALUES (5, 1, 77, 1, 'A', 1, 1, 4, 40, 0)");
    U_KORVA::InsereClausulaIn(15, 5.0);
    f->Q_Cte->Open();
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    bool mostrado = false;
    erp.Ui().OnModal<TF_eDocImpressaoDocumentos>("TF_eDocImpressaoDocumentos", [&](TF_eDocImpressaoDocumentos& d) {
        mostrado = d.ppQ_Reports->Active();
        erp.Ui().Click(d.B_Sair);
    });
    f->btnDocumentos->Click();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
}

// The slips after a send: an inbound return (origin "DE") takes part on the
// manager-server screen only when the company's DEVOLUCAO_ENTRADA_BOLETO is
// 1; the native screen's run takes every authorised invoice. Card-paid
// notes open no slip form.
TEST_P(TermoCartaFrete, ReturnsTakeSlipsByTheCompanysParameter) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (77, 'CARTAO', 'CA')");
    for (auto [id, origem] : {std::pair{900, "DE"}, std::pair{901, "F"}}) {
        const std::string i = std::to_string(id);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (" + i + ", 1, 77)");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, ORIGEM, "
             "TIPO_DOCUMENTO) VALUES (" + i + ", 1, " + i + ", 'A', '" + origem + "', 1)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
             "VALUES (" + i + ", 1, " + i + ", " + i + ")");
    }
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT ID_NOTA_FISCAL, SITUACAO, ORIGEM, CODIGO_EMPRESA, NULL LINHA_DIGITAVEL "
                    "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (900, 901) ORDER BY ID_NOTA_FISCAL");
    const bool servidor = std::string(GetParam()) == "M";
    for (int devolucao : {0, 1}) {
        Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS");
        Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DEVOLUCAO_ENTRADA_BOLETO) VALUES (1, " +
             std::to_string(devolucao) + ")");
        f->processarBoletosAposEnvio(q);
        EXPECT_EQ(f->Q_Documentos_Financeiros->RecordCount(), servidor && devolucao == 0 ? 1 : 2) << devolucao;
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 9)").AsInteger(), 0);
    }
}

// "Documentos" on a loading list with an inbound return (origin "DE"): the
// manager-server screen prints the return's documents only when the
// company's DEVOLUCAO_ENTRADA_BOLETO is 1; the native screen always.
TEST_P(TermoCartaFrete, TheDocumentsOfAReturnFollowTheCompanysParameter) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (890, 1)");
    Nota(891, 890);
    Nota(892, 890);
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'DE' WHERE ID_NOTA_FISCAL = 891");
    fiscaltest::AbreAbaRomaneio(*f, 890);
    // The list report previews; closing it is all this needs.
    erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) { erp.Ui().CloseForm(&p); });
    const bool servidor = std::string(GetParam()) == "M";
    for (int devolucao : {0, 1}) {
        Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS");
        Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DEVOLUCAO_ENTRADA_BOLETO) VALUES (1, " +
             std::to_string(devolucao) + ")");
        f->btnDocumentosClick(nullptr);
        EXPECT_EQ(f->Q_Documentos_Financeiros->RecordCount(), servidor && devolucao == 0 ? 1 : 2) << devolucao;
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)").AsInteger(), 0);
        EXPECT_TRUE(f->btnDocumentos->Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(AmbasAsTelas, TermoCartaFrete, ::testing::Values("M", "N"),
                         [](const auto& info) { return std::string(info.param) == "M" ? "Servidor" : "Nativo"; });

// The demo plant: on its loading list "Termo Compromisso" prints the term
// of list 9960001 through the print system.
TEST(DemonstracaoModelos, TheLoadingListPrintsItsCommitmentTerm) {
    fiscaltest::PastaDoTeste pasta{"modelo_demo_"};
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    // The screen reads the server's emission mode when it shows.
    rtl::SetClock({});
    fiscaltest::ServidorDemo servidor;
    servidor.SetUp();
    fiscaltest::DemoNoServidor(erp, servidor.peer->Url("api"));
    const std::string bin = (pasta.caminho / "bin").string();
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/lp") << "#!/bin/sh\nfor a in \"$@\"; do f=\"$a\"; done\ncp \"$f\" '" << bin << "/job.pdf'\n";
    std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin + ":" + path).c_str(), 1);
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    ASSERT_NE(dynamic_cast<TF_eDoc_Base*>(tela), nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960001.0);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Base>("TF_eDoc", [&](TF_eDoc_Base& t) {
        mostrou = true;
        EXPECT_TRUE(t.btnTermoCompromisso->Visible());
        erp.Ui().AnswerPrint(true, "");
        EXPECT_TRUE(erp.Ui().Click(t.btnTermoCompromisso));
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(mostrou);
    ASSERT_TRUE(std::filesystem::exists(bin + "/job.pdf"));
    ASSERT_EQ(std::system(("pdftotext -layout '" + bin + "/job.pdf' '" + bin + "/job.txt'").c_str()), 0);
    std::ifstream in(bin + "/job.txt");
    std::stringstream texto;
    texto << in.rdbuf();
    EXPECT_NE(texto.str().find("TERMO DE COMPROMISSO"), std::string::npos) << texto.str();
    EXPECT_NE(texto.str().find("9960001"), std::string::npos) << texto.str();
    // The model's A4 page is an A4 sheet: 595 x 842 points.
    ASSERT_EQ(std::system(("pdfinfo '" + bin + "/job.pdf' > '" + bin + "/job.info'").c_str()), 0);
    std::ifstream info(bin + "/job.info");
    std::string linha;
    double largura = 0, altura = 0;
    while (std::getline(info, linha))
        if (linha.rfind("Page size:", 0) == 0) std::sscanf(linha.c_str(), "Page size: %lf x %lf", &largura, &altura);
    EXPECT_NEAR(largura, 595.28, 0.5);
    EXPECT_NEAR(altura, 841.89, 0.5);
    for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
}

}  // namespace
