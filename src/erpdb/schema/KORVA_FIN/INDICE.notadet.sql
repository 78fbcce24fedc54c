-- The display pattern of amounts in the index's currency ("#,##0.00").
ALTER TABLE KORVA_FIN.INDICE ADD (
  MASCARA  VARCHAR2(30)
);
