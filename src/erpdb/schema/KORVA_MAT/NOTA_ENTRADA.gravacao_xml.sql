-- The header columns an inbound invoice posted from a received XML sets:
-- the book's tax totals (zero until the items are posted), the book date,
-- the issuer's state, the manual-adjustment and legal-entity settlement
-- flags, the payment condition and the financial rule of a return.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  BASE_ICMS                      NUMBER(15,2),
  ALIQUOTA_ICMS                  NUMBER(15,4),
  VALOR_ICMS                     NUMBER(15,2),
  ISENTOS_ICMS                   NUMBER(15,2),
  OUTRAS_ICMS                    NUMBER(15,2),
  BASE_IPI                       NUMBER(15,2),
  ALIQUOTA_IPI                   NUMBER(15,4),
  ISENTOS_IPI                    NUMBER(15,2),
  OUTRAS_IPI                     NUMBER(15,2),
  VALOR_TRANSFERIDO              NUMBER(15,2),
  DATA_LIVRO                     DATE,
  UF                             VARCHAR2(2),
  COMPLEMENTO                    NUMBER(1),
  IMPRESSAO_BASE_ICMS            NUMBER(1),
  NECESSITA_AJUSTE_MANUAL        NUMBER(1),
  ACERTO_PESSOA_JURIDICA         NUMBER(1),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER
);
