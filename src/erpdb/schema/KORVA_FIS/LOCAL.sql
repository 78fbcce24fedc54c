-- Physical places where assets stand, optionally tied to a cost object.
CREATE TABLE KORVA_FIS.LOCAL (
  ID_LOCAL             NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  CODIGO_OBJETO_CUSTO  NUMBER
);
