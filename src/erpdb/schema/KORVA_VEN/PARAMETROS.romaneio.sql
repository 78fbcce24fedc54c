-- Loading-list switches of the company's sales parameters.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  VALIDA_CLIENTE_DEV_ROMANEIO  NUMBER(1),
  UTILIZA_ORDEM_ENTREGA        NUMBER(1)
);
