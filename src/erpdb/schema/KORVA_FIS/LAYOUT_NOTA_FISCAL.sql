-- The free invoice layouts of the categories printed on paper forms: the
-- report template by name (DESCRICAO is also the template's name).
CREATE TABLE KORVA_FIS.LAYOUT_NOTA_FISCAL (
  ID_LAYOUT_NOTA_FISCAL  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO              VARCHAR2(40),
  LAYOUT                 BLOB
);
