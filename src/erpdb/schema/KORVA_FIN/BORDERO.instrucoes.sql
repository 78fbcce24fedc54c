-- The collection portfolio the bordero's titles went to.
ALTER TABLE KORVA_FIN.BORDERO ADD (
  CARTEIRA  VARCHAR2(10)
);
