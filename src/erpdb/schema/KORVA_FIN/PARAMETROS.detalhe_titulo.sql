-- What the receivable title detail reads of a company's financial
-- parameters: the collection species switch (0 locks daily interest and
-- collection species of billing titles), the interest rule and whether
-- manual titles need approval (1).
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  CODIGO_ESPECIE_COBRANCA      NUMBER,
  JUROS_MORA                   NUMBER(15,4),
  OBRIG_APROV_RECEBER_MANUAIS  NUMBER(1)
);
