-- Groups of users that share document-model folders.
CREATE TABLE KORVA.GRUPO_DOCUMENTO (
  ID_GRUPO_DOCUMENTO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO           VARCHAR2(100)
);
