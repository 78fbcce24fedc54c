-- Outside APIs the module integrates with, and their enabled resources.
CREATE TABLE KORVA_MAT.INTEGRACAO_API (
  ID_INTEGRACAO_API  NUMBER NOT NULL PRIMARY KEY,
  NOME               VARCHAR2(100),
  URL                VARCHAR2(1000)
);
