-- The service taker's municipal registration.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  INSCRICAO_MUNICIPAL  VARCHAR2(20)
);
