-- The XML of a received document, by access key and queue row.
CREATE TABLE KORVA_FIS.MDE_XMLNFE (
  ID_XMLNFE              NUMBER NOT NULL PRIMARY KEY,
  CHAVE                  VARCHAR2(44) NOT NULL,
  ID_MDECONSULTARETORNO  NUMBER,
  TIPO_CONSULTA          VARCHAR2(3),
  ARQUIVO_ZIP_NOME       VARCHAR2(200),
  ARQUIVO_XML            CLOB
);
