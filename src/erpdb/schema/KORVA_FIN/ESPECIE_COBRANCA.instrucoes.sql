-- 1 when the species' titles are collected electronically by the bank.
ALTER TABLE KORVA_FIN.ESPECIE_COBRANCA ADD (
  COBRANCA_ELETRONICA  NUMBER(1)
);
