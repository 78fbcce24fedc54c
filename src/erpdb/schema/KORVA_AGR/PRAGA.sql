-- Pests a prescription treats, by their common name.
CREATE TABLE KORVA_AGR.PRAGA (
  ID_PRAGA     NUMBER NOT NULL PRIMARY KEY,
  NOME_COMUM   VARCHAR2(100)
);
