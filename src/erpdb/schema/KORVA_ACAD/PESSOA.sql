-- The academic module's people (students).
CREATE TABLE KORVA_ACAD.PESSOA (
  ID_PESSOA  NUMBER NOT NULL PRIMARY KEY,
  NOME       VARCHAR2(150)
);
