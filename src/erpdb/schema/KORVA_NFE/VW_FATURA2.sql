-- The invoice and instalments of an NF-e: one row per receivable title of
-- its outbound note, billed on it or linked to it as a title added on the
-- note's screen is, with the note's totals; NDUP, VDUP and DVENC are the
-- duplicata's number (its instalment in three digits, "001"), value and due
-- date. A title in another currency is valued in reais at its index on the
-- note's issue day, as the note's totals are; a title without an index, or
-- an index without a value by then, counts as it stands.
CREATE OR REPLACE VIEW KORVA_NFE.VW_FATURA2 AS
  SELECT N.ID_NOTA_FISCAL,
         N.NUMERO_DOCUMENTO NUMERO_FATURA,
         N.DATA_EMISSAO,
         NVL(N.VALOR_TOTAL, 0) + NVL(N.VALOR_DESCONTO, 0) VALOR_ORIGINAL,
         NVL(N.VALOR_DESCONTO, 0) VALOR_DESCONTO,
         N.VALOR_TOTAL VALOR_LIQUIDO,
         T.SEQUENCIAL_TITULO_RECEBER,
         T.PARCELA,
         T.DATA_VENCIMENTO,
         ROUND(T.VALOR * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 1), 2) VALOR_PARCELA,
         LPAD(TO_CHAR(T.PARCELA), 3, '0') NDUP,
         ROUND(T.VALOR * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 1), 2) VDUP,
         T.DATA_VENCIMENTO DVENC
    FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_FIN.TITULO_RECEBER T
   WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
     AND (T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
          OR T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
               FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA))
     AND NVL(T.SITUACAO, 'A') <> 'C';
