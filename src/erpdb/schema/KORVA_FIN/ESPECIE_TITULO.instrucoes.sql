-- 1 when titles of this kind go to the bank in collection remittances.
ALTER TABLE KORVA_FIN.ESPECIE_TITULO ADD (
  REMESSA_BANCARIA  NUMBER(1)
);
