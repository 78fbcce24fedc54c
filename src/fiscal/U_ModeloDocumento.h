#pragma once
// The print engine of the document models, shared by the model print dialog
// and the CT-e documents dialog: the model's data sets made from its stored
// SQL, a report template (type "R") previewed or printed over them, or the
// stored word-processor file filled once per record of its top-level sets,
// opened or printed.
#include <string>
#include <vector>

#include "foundation/C_Print_Form5.h"

namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace rpt {
class TppDBPipeline;
class TppReport;
}  // namespace rpt

class TF_ModeloDocumento : public TF_Print_Form5 {
    VCL_CLASS(TF_ModeloDocumento, TF_Print_Form5)
public:
    explicit TF_ModeloDocumento(rtl::TComponent* AOwner);
    ~TF_ModeloDocumento() override;

    // Where the model files and their filled copies are written.
    std::string DiretorioTemp;
    rpt::TppReport* CurrentReport = nullptr;
    // The model row by :ID_MODELO_DOCUMENTO, whose MODELO the templates load.
    db::TQuery* Q_Reports = nullptr;
    rpt::TppDBPipeline* pp_Reports = nullptr;
    // The filled documents of the current run, as the word processor holds
    // them until the next run or the dialog closes.
    std::vector<std::string> Documentos;

    // The office suite that prints the filled documents: "OPENOFFICE" when
    // the suite is installed, else "NENHUM" (there is no Word here).
    static std::string SoftwareDisponivel();

protected:
    // The kind of value of a parameter row by its TIPO, whatever its case.
    enum class TTipoParametro { Caracter, Numerico, Data, Lista, Outro };
    static TTipoParametro TipoDoParametro(const std::string& tipo);

    // How a dialog names and prepares its data sets: the query prefix, the
    // parameters typed from the model's parameter rows, and detail sets
    // following their master's current record.
    struct TVariante {
        std::string Prefixo;
        bool TipaParametros;
        bool LigaMestres;
    };
    TVariante Variante;

    // The run-time query, source and pipeline of each data set of the model.
    void LiberaComponentesModelo(double id);
    // Steps of a run: the model's sets (masters first; the lookups are no
    // data sets), typed and defaulted when the variant says so, and for "R"
    // their pipelines.
    void PreparaConjuntos(double id, char tipo);
    // The top-level sets of the model prepared last, in the model's order.
    std::vector<db::TQuery*> ConjuntosPrincipais(double id);
    // Every data set of the model prepared last.
    std::vector<db::TQuery*> ConjuntosModelo(double id);
    // A fresh report over the model's template, looked up by `descricao`.
    void CarregaRelatorio(double id, const std::string& descricao);
    // The report previewed in the viewer, or printed through the print
    // dialog.
    void ExecutaRelatorio(bool visualizar);
    // The model's file (MODELO of `Q_Reports`' row) written in the temporary
    // folder under the bare file name of `nomeArquivo` (its folders
    // dropped); its path. A name with no file name left is refused.
    std::string GravaArquivoModelo(const std::string& nomeArquivo);
    // One filled copy of `arquivoModelo` per record of each top-level set,
    // numbered on from `numero` (the model file's name + number + ".odt" or
    // ".docx" by its format);
    // without a top-level set the model itself, unchanged. Each file joins
    // `arquivos` and `Documentos` as soon as it is filled, so a failure
    // leaves there the ones filled before it.
    void PreencheDocumentos(double id, const std::string& arquivoModelo, int& numero, std::vector<std::string>& arquivos);
    // The documents converted to PDF and spooled to `impressora` with
    // `copias` each, waiting (at most 60 s) for the queue after each.
    void ImprimeDocumentos(const std::vector<std::string>& arquivos, const std::string& impressora, int copias);
    // The documents of the run let go.
    void FechaDocumentos();

private:
    std::string NomeConjunto(const db::TQuery* q) const;
    void ConjuntoAfterScroll(db::TDataSet& DataSet);
};
