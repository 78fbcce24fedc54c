#include "fiscal/U_ModeloDocumento.h"

#include <filesystem>
#include <memory>
#include <set>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_Preview.h"
#include "misc/DocFill.h"
#include "misc/Spool.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using vcl::Make;

namespace {

std::unique_ptr<db::TQuery> Consulta(std::initializer_list<const char*> sql, double id) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    for (const char* l : sql) q->SQL().Add(l);
    q->ParamByName("ID").SetAsFloat(id);
    q->Open();
    return q;
}

// The data sets of a model, masters first; the lookups are no data sets.
std::unique_ptr<db::TQuery> ConjuntosDoModelo(double id) {
    return Consulta({"SELECT Q.ID_MODELO_DOCUMENTO_QUERY, Q.NOME, Q.COMANDO_SQL, NVL(Q.ID_QUERY_MASTER, 0) ID_QUERY_MASTER,",
                     "       QM.NOME NOME_MASTER",
                     "  FROM KORVA.MODELO_DOCUMENTO_QUERY Q",
                     "  LEFT JOIN KORVA.MODELO_DOCUMENTO_QUERY QM ON QM.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER",
                     " WHERE Q.ID_MODELO_DOCUMENTO = :ID AND NVL(Q.PESQUISA, 0) = 0",
                     " ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY"},
                    id);
}

}  // namespace

TF_ModeloDocumento::TF_ModeloDocumento(rtl::TComponent* AOwner) : TF_Print_Form5(AOwner) {
    SetCaption("Impressão de Documentos");
    // The models and the filled documents keep fixed names and stay after
    // the run: each user's own folder, never the one all users share. A
    // folder refused there leaves this empty and costs only the model's
    // write, which asks again and says why; the screen still opens.
    try {
        DiretorioTemp = rtl::UserTempDir();
    } catch (const rtl::EFCreateError&) {
        DiretorioTemp.clear();
    }
    Q_Reports = Make<db::TQuery>(this, "Q_Reports").Get();
    Q_Reports->SetDatabaseName("Data_Base");
    Q_Reports->SQL().Add("SELECT * FROM KORVA.MODELO_DOCUMENTO");
    Q_Reports->SQL().Add("WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO");
    pp_Reports = Make<rpt::TppDBPipeline>(this, "pp_Reports").Get();
    pp_Reports->UserName = "_Reports";
    pp_Reports->SetDataSet(Q_Reports);
}

TF_ModeloDocumento::~TF_ModeloDocumento() = default;

TF_ModeloDocumento::TTipoParametro TF_ModeloDocumento::TipoDoParametro(const std::string& tipo) {
    const std::string t = rtl::AnsiUpperCase(tipo);
    return t == "CARACTER"           ? TTipoParametro::Caracter
           : t == "NUMÉRICO"         ? TTipoParametro::Numerico
           : t == "DATA"             ? TTipoParametro::Data
           : t == "LISTA DE VALORES" ? TTipoParametro::Lista
                                     : TTipoParametro::Outro;
}

std::string TF_ModeloDocumento::SoftwareDisponivel() {
    return misc::ProgramaEscritorio().empty() ? "NENHUM" : "OPENOFFICE";
}

void TF_ModeloDocumento::LiberaComponentesModelo(double id) {
    if (id <= 0) return;
    auto conjuntos = Consulta({"SELECT Q.NOME FROM KORVA.MODELO_DOCUMENTO_QUERY Q WHERE Q.ID_MODELO_DOCUMENTO = :ID"}, id);
    for (; !conjuntos->Eof(); conjuntos->Next()) {
        const std::string nome = conjuntos->FieldByName("NOME").AsString();
        // The pipeline before its source, the source before its query.
        for (const std::string& c : {"RBpp_" + nome, "RBds_" + nome, Variante.Prefixo + nome})
            if (rtl::TComponent* comp = FindComponent(c)) {
                RemoveComponent(comp);
                comp->Free();
            }
    }
}

void TF_ModeloDocumento::PreparaConjuntos(double id, char tipo) {
    auto conjuntos = ConjuntosDoModelo(id);
    std::unique_ptr<db::TQuery> parametros;
    if (Variante.TipaParametros)
        parametros = Consulta({"SELECT P.NOME, P.TIPO, P.VALOR_DEFAULT, NVL(P.PARAMETRO_INTERNO, 0) PARAMETRO_INTERNO",
                               "  FROM KORVA.MODELO_DOCUMENTO_PARAMETRO P WHERE P.ID_MODELO_DOCUMENTO = :ID"},
                              id);
    // Each detail with the name of its master, linked once all sets exist:
    // a master's number may be above its detail's, so it may come later.
    std::vector<std::pair<db::TQuery*, std::string>> detalhes;
    for (; !conjuntos->Eof(); conjuntos->Next()) {
        const std::string nome = conjuntos->FieldByName("NOME").AsString();
        auto* q = Make<db::TQuery>(this, Variante.Prefixo + nome).Get();
        q->SetDatabaseName("Data_Base");
        q->SQL().SetText(conjuntos->FieldByName("COMANDO_SQL").AsString());
        if (parametros) {
            for (parametros->First(); !parametros->Eof(); parametros->Next()) {
                const std::string nomePar = rtl::UpperCase(parametros->FieldByName("NOME").AsString());
                for (int i = 0; i < q->ParamCount(); ++i) {
                    db::TParam& p = q->Params()[i];
                    if (rtl::UpperCase(p.Name) != nomePar) continue;
                    // Read as the screen reads it to build the control: a
                    // date row gets a date picker, whose date only a date
                    // parameter takes.
                    switch (TipoDoParametro(parametros->FieldByName("TIPO").AsString())) {
                        case TTipoParametro::Caracter: p.DataType = db::ftString; break;
                        case TTipoParametro::Numerico: p.DataType = db::ftFloat; break;
                        case TTipoParametro::Data: p.DataType = db::ftDateTime; break;
                        case TTipoParametro::Lista:
                        case TTipoParametro::Outro: break;
                    }
                    if (parametros->FieldByName("PARAMETRO_INTERNO").AsInteger() == 0) {
                        // A default the type cannot hold leaves the parameter as it was.
                        const db::TFieldType tipoPar = p.DataType;
                        try {
                            const std::string v = parametros->FieldByName("VALOR_DEFAULT").AsString();
                            if (v.empty()) p.SetValue(rtl::Variant::Null());
                            else if (tipoPar == db::ftFloat) p.SetAsFloat(rtl::StrToFloat(v));
                            else if (tipoPar == db::ftDateTime) p.SetAsDateTime(rtl::StrToDateTime(v));
                            else p.SetAsString(v);
                        } catch (const std::exception&) {
                        }
                        p.DataType = tipoPar;
                    }
                    break;
                }
            }
        }
        auto* ds = Make<db::TDataSource>(this, "RBds_" + nome).Get();
        ds->SetDataSet(q);
        if (Variante.LigaMestres) {
            const std::string mestre = conjuntos->FieldByName("NOME_MASTER").AsString();
            if (mestre.empty() || conjuntos->FieldByName("ID_QUERY_MASTER").AsFloat() == 0)
                q->AfterScroll = rtl::Bind(this, &TF_ModeloDocumento::ConjuntoAfterScroll);
            else
                detalhes.emplace_back(q, mestre);
        }
        if (tipo == 'R') {
            auto* p = Make<rpt::TppDBPipeline>(this, "RBpp_" + nome).Get();
            p->UserName = nome;
            p->SetDataSource(ds);
        }
    }
    // Every detail, at any depth, takes its parameters from its master's
    // current record and opens again when the master moves.
    for (const auto& [q, mestre] : detalhes)
        if (auto* ds = dynamic_cast<db::TDataSource*>(FindComponent("RBds_" + mestre))) q->SetDataSource(ds);
}

std::string TF_ModeloDocumento::NomeConjunto(const db::TQuery* q) const {
    const std::string& n = q->Name();
    return n.rfind(Variante.Prefixo, 0) == 0 ? n.substr(Variante.Prefixo.size()) : n;
}

// The details of a top-level set, level by level down to the last, opened
// when closed: each takes its master's current record through its link, and
// one already open has followed its master through that link.
void TF_ModeloDocumento::ConjuntoAfterScroll(db::TDataSet& DataSet) {
    auto* principal = dynamic_cast<db::TQuery*>(&DataSet);
    if (!principal) return;
    try {
        auto q = std::make_unique<db::TQuery>(nullptr);
        q->SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT /*PRG #7730*/ DISTINCT Q.NOME", "  FROM KORVA.MODELO_DOCUMENTO_QUERY Q",
                              "  JOIN KORVA.MODELO_DOCUMENTO_QUERY QM ON QM.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER",
                              " WHERE NVL(Q.PESQUISA, 0) = 0", "   AND QM.NOME = :NOME"})
            q->SQL().Add(l);
        // A model whose sets name each other as masters is walked once.
        std::set<const db::TQuery*> vistos{principal};
        std::vector<db::TQuery*> mestres{principal};
        while (!mestres.empty()) {
            std::vector<db::TQuery*> seguintes;
            for (db::TQuery* mestre : mestres) {
                q->Close();
                q->ParamByName("NOME").SetAsString(NomeConjunto(mestre));
                q->Open();
                for (; !q->Eof(); q->Next()) {
                    auto* det =
                        dynamic_cast<db::TQuery*>(FindComponent(Variante.Prefixo + q->FieldByName("NOME").AsString()));
                    if (!det || !vistos.insert(det).second) continue;
                    try {
                        if (!det->Active()) det->Open();
                    } catch (const std::exception&) {
                        // A detail that cannot follow stays as it is.
                    }
                    // The details of one that could not open have no record to follow.
                    if (det->Active()) seguintes.push_back(det);
                }
            }
            mestres = std::move(seguintes);
        }
    } catch (const std::exception&) {
        // The lookup of the details failing leaves them as they are.
    }
}

std::vector<db::TQuery*> TF_ModeloDocumento::ConjuntosPrincipais(double id) {
    std::vector<db::TQuery*> r;
    for (auto conjuntos = ConjuntosDoModelo(id); !conjuntos->Eof(); conjuntos->Next())
        if (conjuntos->FieldByName("ID_QUERY_MASTER").AsFloat() == 0)
            if (auto* q = dynamic_cast<db::TQuery*>(FindComponent(Variante.Prefixo + conjuntos->FieldByName("NOME").AsString())))
                r.push_back(q);
    return r;
}

std::vector<db::TQuery*> TF_ModeloDocumento::ConjuntosModelo(double id) {
    std::vector<db::TQuery*> r;
    for (auto conjuntos = ConjuntosDoModelo(id); !conjuntos->Eof(); conjuntos->Next())
        if (auto* q = dynamic_cast<db::TQuery*>(FindComponent(Variante.Prefixo + conjuntos->FieldByName("NOME").AsString())))
            r.push_back(q);
    return r;
}

void TF_ModeloDocumento::CarregaRelatorio(double id, const std::string& descricao) {
    LiberaComponentesModelo(id);
    if (CurrentReport) {
        CurrentReport->Free();
        CurrentReport = nullptr;
    }
    CurrentReport = new rpt::TppReport(this);
    CurrentReport->Template.New();
    Q_Reports->Close();
    Q_Reports->ParamByName("ID_MODELO_DOCUMENTO").SetAsFloat(id);
    Q_Reports->Open();
    CurrentReport->Template.DatabaseSettings.DataSet = pp_Reports->DataSet();
    CurrentReport->Template.DatabaseSettings.NameField = "DESCRICAO";
    CurrentReport->Template.DatabaseSettings.TemplateField = "MODELO";
    PreparaConjuntos(id, 'R');
    CurrentReport->Template.DatabaseName = descricao;
    CurrentReport->Template.LoadFromDatabase();
}

void TF_ModeloDocumento::ExecutaRelatorio(bool visualizar) {
    if (visualizar) {
        CurrentReport->DeviceType = "Screen";
        rtl::TFreeOnExit<TF_Preview> preview(new TF_Preview(this));
        preview->Execute(CurrentReport);
    } else {
        CurrentReport->DeviceType = "Printer";
        CurrentReport->ShowPrintDialog = true;
        CurrentReport->Print();
    }
}

std::string TF_ModeloDocumento::GravaArquivoModelo(const std::string& nomeArquivo) {
    // The name comes from the model's row: only its last part, so that no
    // folder or ".." in it writes the model or its copies outside the
    // temporary folder.
    const std::string nome = nomeArquivo.substr(nomeArquivo.find_last_of("/\\") + 1);
    if (nome.empty() || nome == "." || nome == "..")
        throw rtl::Exception("O nome de arquivo do modelo \"" + nomeArquivo + "\" não é válido.");
    if (DiretorioTemp.empty()) DiretorioTemp = rtl::UserTempDir();
    const std::string caminho = DiretorioTemp + nome;
    const rtl::Bytes dados = Q_Reports->FieldByName("MODELO").AsBytes();
    try {
        rtl::WriteFileText(caminho, std::string_view(reinterpret_cast<const char*>(dados.data()), dados.size()));
    } catch (const rtl::EFCreateError&) {
        throw rtl::Exception("Não foi possível gravar o modelo " + caminho + ".");
    }
    return caminho;
}

void TF_ModeloDocumento::PreencheDocumentos(double id, const std::string& arquivoModelo, int& numero,
                                            std::vector<std::string>& arquivos) {
    // Each document joins the run's as soon as it is filled: a set that
    // fails later leaves the ones before it to the user.
    auto junta = [&](const std::string& arquivo) {
        arquivos.push_back(arquivo);
        Documentos.push_back(arquivo);
    };
    const std::vector<db::TQuery*> principais = ConjuntosPrincipais(id);
    const std::string extensao = principais.empty() ? std::string() : misc::ExtensaoDocumento(arquivoModelo);
    for (db::TQuery* q : principais) {
        if (!q->Active()) q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            misc::CamposDocumento campos;
            for (int i = 0; i < q->FieldCount(); ++i)
                campos[q->Fields(i).FieldName()] = q->Fields(i).AsString();
            // The model's name and number, with its format's extension so
            // that the word processor opens it as what it is.
            const std::string destino = arquivoModelo + std::to_string(numero) + extensao;
            misc::PreencheDocumento(arquivoModelo, destino, campos);
            junta(destino);
            ++numero;
        }
    }
    if (principais.empty()) junta(arquivoModelo);
}

void TF_ModeloDocumento::ImprimeDocumentos(const std::vector<std::string>& arquivos, const std::string& impressora,
                                           int copias) {
    for (const std::string& a : arquivos) {
        // A document that cannot be printed does not stop the others.
        try {
            const std::string pdf = misc::ConverteParaPDF(a);
            if (pdf.empty()) continue;
            misc::SpoolFile(impressora, pdf, copias > 0 ? copias : 1, false);
            misc::WaitForQueue(impressora);
        } catch (const std::exception&) {
        }
    }
}

void TF_ModeloDocumento::FechaDocumentos() { Documentos.clear(); }
