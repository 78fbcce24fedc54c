-- The legal text an ICMS group puts in the observations of a printed note.
ALTER TABLE KORVA_VEN.GRUPO_ICMS ADD (
  OBSERVACAO  VARCHAR2(4000)
);
