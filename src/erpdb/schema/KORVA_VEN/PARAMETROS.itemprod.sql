-- The warehouse order entry reads stock and average weights from.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ALMOXARIFADO_PADRAO  NUMBER
);
