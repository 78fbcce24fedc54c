-- What the taxpayer-registry checks read of a customer.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  CGC                 VARCHAR2(18),
  TIPO_PESSOA         VARCHAR2(1),
  INSCRICAO_ESTADUAL  VARCHAR2(20)
);
