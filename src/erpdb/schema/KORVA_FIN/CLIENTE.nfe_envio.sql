-- 1 when the customer buys as final consumer.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  CONSUMIDOR_FINAL  NUMBER(1)
);
