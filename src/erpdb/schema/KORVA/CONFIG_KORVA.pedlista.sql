-- 1 = the IPI is recovered: order prints and public-body sales carry it.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  RECUPERA_IPI  NUMBER(1)
);
