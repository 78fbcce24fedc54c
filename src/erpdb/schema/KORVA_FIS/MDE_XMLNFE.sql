-- XML of received NF-e downloaded from the national distribution (the
-- recipient's manifest), by access key.
CREATE TABLE KORVA_FIS.MDE_XMLNFE (
  ID_MDE_XMLNFE     NUMBER NOT NULL PRIMARY KEY,
  CHAVE             VARCHAR2(44) NOT NULL,
  ARQUIVO_ZIP_NOME  VARCHAR2(200),
  ARQUIVO_XML       BLOB
);
