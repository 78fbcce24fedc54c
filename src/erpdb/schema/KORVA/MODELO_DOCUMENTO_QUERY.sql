-- The data sets of a document model (and the lookups of its parameters).
CREATE TABLE KORVA.MODELO_DOCUMENTO_QUERY (
  ID_MODELO_DOCUMENTO_QUERY  NUMBER NOT NULL PRIMARY KEY,
  ID_MODELO_DOCUMENTO        NUMBER NOT NULL,
  NOME                       VARCHAR2(30),
  COMANDO_SQL                CLOB,
  ID_QUERY_MASTER            NUMBER,
  PESQUISA                   NUMBER(1)
);
