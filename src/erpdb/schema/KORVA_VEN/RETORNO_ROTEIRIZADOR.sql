-- One import of a route planner's route: the loading list it became and
-- the orders linked to it hang on this row.
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR (
  ID_RETORNO_ROTEIRIZADOR  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA           NUMBER,
  DATA_IMPORTACAO          DATE,
  NOME_ARQUIVO             VARCHAR2(200),
  SITUACAO                 VARCHAR2(1)
);
