-- What the CT-e's insurance group writes: the insurer's name, the policy and
-- the insured cargo value.
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD (
  NOME_SEGURADORA  VARCHAR2(60),
  NUMERO_APOLICE   VARCHAR2(30),
  VALOR_CARGA      NUMBER(15,2)
);
