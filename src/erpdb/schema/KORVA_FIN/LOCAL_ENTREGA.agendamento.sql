-- The delivery place's own code, sent to the delivery-scheduling service.
ALTER TABLE KORVA_FIN.LOCAL_ENTREGA ADD (
  CODIGO_LOCAL  VARCHAR2(20)
);
